// Parameter sets of the creature models: "name = value" lines, where a value is
// a number or a colour "#rrggbb". Sections ("@female", "@cub") override the
// base set; lines starting with "[" are game definition keys and are kept apart.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "draw.h"

namespace creatures {

class Params {
 public:
  double Num(const std::string& key, double def) const;
  cg::Color Col(const std::string& key, cg::Color def) const;
  cg::Color Col(const std::string& key, const std::string& fallbackKey, cg::Color def) const;
  bool Has(const std::string& key) const { return fNums.count(key) || fCols.count(key); }
  void SetNum(const std::string& key, double v) { fNums[key] = v; }
  void SetCol(const std::string& key, cg::Color c) { fCols[key] = c; }
  // Applies one "name = value" line; false (with error) when it does not parse.
  bool ApplyLine(const std::string& line, std::string& error);
  void Merge(const Params& other);

 private:
  std::map<std::string, double> fNums;
  std::map<std::string, cg::Color> fCols;
};

// One source file of a species or person type.
struct SourceFile {
  std::string name;  // file stem
  // Section "" (base), "female", "cub": body parameters and game key lines.
  std::map<std::string, Params> params;
  std::map<std::string, std::vector<std::string>> keys;
};

// Reads a source file. Comment lines start with "#"; empty lines are skipped.
bool ReadSource(const std::string& path, SourceFile& out, std::string& error);

std::string Trim(const std::string& s);

}  // namespace creatures
