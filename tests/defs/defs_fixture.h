// Small content folders for the definition and resource tests: a temporary
// working folder, text files and archives built with TArchiveWriter.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace defs_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "faunora-defs-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (made) path_ = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text));
}

// An archive with text files and images (image data is a stand-in: nothing in
// these tests decodes it).
class ArchiveBuilder {
 public:
  ArchiveBuilder& File(const std::string& key, const std::string& text) {
    writer_.AddFile(key, Bytes(text));
    return *this;
  }
  ArchiveBuilder& Image(const std::string& key, uint16_t w = 64, uint16_t h = 64, uint32_t count = 1) {
    writer_.AddImage(key, w, h, count, Bytes("not decoded"));
    return *this;
  }
  void Save(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(writer_.Save(path, error)) << error;
  }

 private:
  plat::TArchiveWriter writer_;
};

}  // namespace defs_test
