// A game folder with two languages: DATA/ links everything of the built
// content except its texts; DATA/text holds the built English and "tst", a
// language made from it whose every text starts with "T:" (so a text shown in
// it is told apart at a glance). The folder is removed when the object goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsession {

class TTwoLanguageRoot {
 public:
  static constexpr const char* kPrefix = "T:";

  // builtData: the built DATA folder; name: part of the temporary folder's name.
  TTwoLanguageRoot(const std::string& builtData, const std::string& name) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / ("faunora-lang-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "DATA";
    fs::create_directories(data / "text");
    const fs::path built = fs::absolute(builtData).lexically_normal();
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "text") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    fs::create_directory_symlink(built / "text" / "eng", data / "text" / "eng");
    std::ofstream(data / "text" / "defaultlang.txt") << "eng\n";
    const fs::path tst = data / "text" / "tst";
    fs::create_directories(tst);
    for (const auto& entry : fs::directory_iterator(built / "text" / "eng")) {
      const std::string file = entry.path().filename().string();
      std::vector<std::string> lines = ReadLines(entry.path());
      std::ofstream out(tst / file, std::ios::binary);
      for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (file == "main.txt" && i == 0) line = "Testish";
        if (file == "main.txt" && i == 1) line = "tst";
        const size_t close = line.find(']');
        const bool entryLine = !line.empty() && line[0] == '[' && close != std::string::npos &&
                               close + 2 <= line.size() && (file != "main.txt" || i >= 2);
        if (entryLine) line = line.substr(0, close + 2) + kPrefix + line.substr(close + 2);
        out << line << "\n";
      }
    }
  }
  ~TTwoLanguageRoot() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TTwoLanguageRoot(const TTwoLanguageRoot&) = delete;
  TTwoLanguageRoot& operator=(const TTwoLanguageRoot&) = delete;

  std::filesystem::path root;  // holds DATA/

 private:
  static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (lines.empty() && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

}  // namespace testsession
