#include "core/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size, int level) {
  uLongf length = compressBound(static_cast<uLong>(size));
  std::vector<uint8_t> out(length);
  if (compress2(out.data(), &length, data, static_cast<uLong>(size), level) != Z_OK) return {};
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
  const size_t packed = bytes.size() - from;
  z.next_in = const_cast<Bytef*>(bytes.data() + from);
  z.avail_in = static_cast<uInt>(std::min<size_t>(packed, UINT_MAX));
  // Unpacked straight into the result, which starts at a guess from the packed
  // size and doubles when full: one byte more than maxSize shows a stream that
  // is too long.
  const size_t limit = maxSize < SIZE_MAX ? maxSize + 1 : maxSize;
  std::vector<uint8_t> result(std::min(limit, std::max<size_t>(size_t{64} << 10, packed * 8)));
  size_t produced = 0;
  int rc = Z_OK;
  for (;;) {
    if (produced == result.size()) result.resize(std::min(limit, result.size() * 2));
    z.next_out = result.data() + produced;
    z.avail_out = static_cast<uInt>(std::min<size_t>(result.size() - produced, UINT_MAX));
    const uInt roomBefore = z.avail_out;
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t made = roomBefore - z.avail_out;
    produced += made;
    if (produced > maxSize) {
      inflateEnd(&z);
      error = "the data unpacks to more than " + std::to_string(maxSize) + " bytes";
      return false;
    }
    if (rc != Z_OK) break;
    // No progress with no input left means the stream is cut short.
    if (made == 0 && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    error = rc == Z_DATA_ERROR || rc == Z_NEED_DICT ? "the compressed data is corrupt"
                                                    : "the compressed data is cut short";
    return false;
  }
  result.resize(produced);
  out = std::move(result);
  return true;
}
