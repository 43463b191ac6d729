#include "core/zlib_stream.h"

#include <zlib.h>

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size) {
  uLongf length = compressBound(static_cast<uLong>(size));
  std::vector<uint8_t> out(length);
  if (compress2(out.data(), &length, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  out.resize(length);
  return out;
}

bool ZlibDecompress(const std::vector<uint8_t>& bytes, size_t from, size_t maxSize, std::vector<uint8_t>& out,
                    std::string& error) {
  out.clear();
  if (from >= bytes.size()) {
    error = "no compressed data";
    return false;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "the decompressor cannot start";
    return false;
  }
  z.next_in = const_cast<Bytef*>(bytes.data() + from);
  z.avail_in = static_cast<uInt>(bytes.size() - from);
  std::vector<uint8_t> result;
  uint8_t chunk[4096];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof chunk - z.avail_out;
    if (result.size() + produced > maxSize) {
      inflateEnd(&z);
      error = "the data unpacks to more than " + std::to_string(maxSize) + " bytes";
      return false;
    }
    result.insert(result.end(), chunk, chunk + produced);
    // No progress with input left means the stream is cut short.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && produced == 0 && z.avail_in == 0)) break;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    error = rc == Z_DATA_ERROR || rc == Z_NEED_DICT ? "the compressed data is corrupt"
                                                    : "the compressed data is cut short";
    return false;
  }
  out = std::move(result);
  return true;
}
