// Writing a whole file so that a failed write never leaves a half-written
// one: the bytes go to "<name>.tmp", which then replaces the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The bytes are written and synced to disk before they replace the file. False
// with "Cannot write <name>.tmp: <reason>" (no folder, no room, no right to
// write) or "Cannot replace <name>: <reason>"; the temporary file is removed
// and the previous file stays as it was.
bool WriteFileReplacing(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace plat
