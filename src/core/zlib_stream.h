// zlib-wrapped streams (default level), as the settings, the gameplay table and
// the saved games store their records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes compressed into one zlib stream at the default level.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size);

// Decompresses the zlib stream that starts at bytes[from] (bytes after its end
// are ignored). False with a reason when the stream is broken, cut short or
// would unpack to more than maxSize bytes; out is then left empty.
bool ZlibDecompress(const std::vector<uint8_t>& bytes, size_t from, size_t maxSize, std::vector<uint8_t>& out,
                    std::string& error);
