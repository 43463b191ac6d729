/*
 * Parses creature source files into per-section parameter sets. ReadSource reads a file line by
 * line, switches section on '@' lines, keeps '[' lines verbatim as keys and hands every other line
 * to that section's Params::ApplyLine, which stores it as a number or a colour. The first bad line
 * stops reading with a "path:line:" error. Num and Col look values up with a default, and Merge
 * lets one set override another.
 */
#include "params.h"

#include <cstdlib>
#include <fstream>

namespace creatures {

std::string Trim(const std::string& s) {
  // The leading trim also strips the bytes of a UTF-8 byte order mark; the trailing trim does not.
  size_t a = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

double Params::Num(const std::string& key, double def) const {
  auto it = fNums.find(key);
  return it == fNums.end() ? def : it->second;
}

cg::Color Params::Col(const std::string& key, cg::Color def) const {
  auto it = fCols.find(key);
  return it == fCols.end() ? def : it->second;
}

cg::Color Params::Col(const std::string& key, const std::string& fallbackKey, cg::Color def) const {
  auto it = fCols.find(key);
  if (it != fCols.end()) return it->second;
  return Col(fallbackKey, def);
}

bool Params::ApplyLine(const std::string& line, std::string& error) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) {
    error = "expected name = value: " + line;
    return false;
  }
  std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
  if (key.empty() || value.empty()) {
    error = "expected name = value: " + line;
    return false;
  }
  // A leading '#' marks a colour: "#aa8855" has seven characters and all six hex digits must
  // parse, so "#aa885" and "#aa88zz" both fail.
  if (value[0] == '#') {
    if (value.size() != 7) {
      error = "colour must be #rrggbb: " + line;
      return false;
    }
    char* end = nullptr;
    unsigned long hex = std::strtoul(value.c_str() + 1, &end, 16);
    if (*end != '\0') {
      error = "colour must be #rrggbb: " + line;
      return false;
    }
    fCols[key] = cg::Rgb(static_cast<unsigned>(hex));
    return true;
  }
  char* end = nullptr;
  double v = std::strtod(value.c_str(), &end);
  // Fails when nothing parsed or when anything but whitespace follows the number, so "1.5" passes
  // and "1.5cm" does not.
  if (end == value.c_str() || Trim(end) != "") {
    error = "not a number: " + line;
    return false;
  }
  fNums[key] = v;
  return true;
}

void Params::Merge(const Params& other) {
  // Keys present in other replace existing values; keys found only in this set are kept.
  for (const auto& [k, v] : other.fNums) fNums[k] = v;
  for (const auto& [k, v] : other.fCols) fCols[k] = v;
}

bool ReadSource(const std::string& path, SourceFile& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string section, raw;
  int lineNo = 0;
  // Creates the base entries so they exist even when the file has no lines.
  out.params[""];
  out.keys[""];
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      section = line.substr(1);
      if (section != "female" && section != "cub") {
        error = path + ":" + std::to_string(lineNo) + ": unknown section " + line;
        return false;
      }
      // Naming a section again keeps its earlier lines, and later lines add to it.
      out.params[section];
      out.keys[section];
      continue;
    }
    if (line[0] == '[') {
      out.keys[section].push_back(line);
      continue;
    }
    std::string e;
    if (!out.params[section].ApplyLine(line, e)) {
      error = path + ":" + std::to_string(lineNo) + ": " + e;
      return false;
    }
  }
  return true;
}

}  // namespace creatures
