#include "platform/files.h"

#include <filesystem>
#include <fstream>

namespace plat {

bool WriteFileReplacing(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::string tmp = fileName + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "Cannot write " + tmp;
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "Cannot write " + tmp;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, fileName, ec);
  if (ec) {
    error = "Cannot replace " + fileName + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace plat
