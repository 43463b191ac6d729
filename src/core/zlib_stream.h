// zlib-wrapped streams, as the settings, the gameplay table and the saved games
// store their records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes compressed into one zlib stream at the level (zlib's 0..9, or -1
// for its default). Saved games use the fastest level; any level reads back.
constexpr int kZlibDefaultLevel = -1;
constexpr int kZlibFastestLevel = 1;
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size, int level = kZlibDefaultLevel);

// Decompresses the zlib stream that starts at bytes[from] (bytes after its end
// are ignored). False with a reason when the stream is broken, cut short or
// would unpack to more than maxSize bytes; out is then left empty.
bool ZlibDecompress(const std::vector<uint8_t>& bytes, size_t from, size_t maxSize, std::vector<uint8_t>& out,
                    std::string& error);
