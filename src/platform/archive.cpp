/*
 * Reads and writes .asvf archives. Each archive is a 16-byte little-endian header (magic, version,
 * reserved field, record count, directory size), then a directory of variable-length entries, then
 * the records' data back to back. OpenMemory checks the header and every directory entry through
 * the bounds-checked Reader, and only then keeps the bytes in a shared buffer; Read and ReadText
 * later slice that buffer and verify each record's CRC-32. TArchiveWriter collects entries in
 * memory, Build lays them out, and Save hands the finished bytes to WriteFileReplacing. Opening
 * first drops earlier records and bytes, so a failed open leaves the archive closed.
 */
#include "platform/archive.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "platform/files.h"

namespace plat {
namespace {

constexpr char kMagic[4] = {'A', 'S', 'V', 'F'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderSize = 16;
constexpr size_t kMaxKey = 1024;

// Reads little-endian values from data[0..size) starting at pos. A read that lacks bytes returns
// false and leaves the position unmoved.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size, size_t pos) : fData(data), fSize(size), fPos(pos) {}
  // Tests n against fSize before subtracting, so fPos + n can never overflow. Example: with size
  // 16 and pos 15, Need(2) gives 15 <= 14, which is false.
  bool Need(size_t n) const { return n <= fSize && fPos <= fSize - n; }
  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = fData[fPos++];
    return true;
  }
  bool U16(uint16_t& v) {
    if (!Need(2)) return false;
    v = static_cast<uint16_t>(fData[fPos] | (fData[fPos + 1] << 8));
    fPos += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (!Need(4)) return false;
    v = 0;
    // Shifts in bytes from the highest down, so the byte at fPos ends up lowest. Example: bytes 01
    // 02 00 00 give 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | fData[fPos + i];
    fPos += 4;
    return true;
  }
  bool U64(uint64_t& v) {
    if (!Need(8)) return false;
    v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | fData[fPos + i];
    fPos += 8;
    return true;
  }
  bool Bytes(size_t n, std::string& out) {
    if (!Need(n)) return false;
    out.assign(reinterpret_cast<const char*>(fData + fPos), n);
    fPos += n;
    return true;
  }
  size_t Pos() const { return fPos; }

 private:
  const uint8_t* fData;
  size_t fSize;
  size_t fPos;
};

void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void PutU64(std::vector<uint8_t>& b, uint64_t v) {
  for (int i = 0; i < 8; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (size > 0) {
    // zlib's crc32 takes a uInt length, so big buffers go in chunks of at most 2^30 bytes, and the
    // running crc carries across chunks.
    uInt chunk = size > 0x40000000u ? 0x40000000u : static_cast<uInt>(size);
    crc = crc32(crc, data, chunk);
    data += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

bool TArchive::Open(const std::string& fileName, std::string& error) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "Cannot open archive " + fileName;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only bad() counts as a read error, because reaching end-of-file is the expected way the copy
  // stops.
  if (in.bad()) {
    error = "Cannot read archive " + fileName;
    return false;
  }
  return OpenMemory(std::move(bytes), fileName, error);
}

bool TArchive::OpenMemory(std::vector<uint8_t> bytes, const std::string& name, std::string& error) {
  fFileName = name;
  fRecords.clear();
  fBytes.reset();
  auto fail = [&](const std::string& why) {
    error = "Broken archive " + name + ": " + why;
    fRecords.clear();
    return false;
  };
  if (bytes.size() < kHeaderSize) return fail("too short for a header");
  // Comparing four bytes is in range because the size check above guarantees at least 16.
  if (std::equal(kMagic, kMagic + 4, bytes.begin()) == false) return fail("not an .asvf archive");
  Reader r(bytes.data(), bytes.size(), 4);
  uint16_t version = 0, reserved = 0;
  uint32_t count = 0, dirSize = 0;
  // The header reads need 12 bytes from position 4 and cannot run short after the 16-byte check,
  // so their results go unchecked.
  r.U16(version);
  r.U16(reserved);
  r.U32(count);
  r.U32(dirSize);
  if (version != kVersion) return fail("unsupported version " + std::to_string(version));
  // The subtraction cannot wrap because bytes.size() is at least kHeaderSize here.
  if (dirSize > bytes.size() - kHeaderSize) return fail("directory runs past the end of the file");
  // Each directory entry takes at least 28 bytes; a count that cannot fit is corrupt.
  if (count > dirSize / 28) return fail("record count does not fit the directory");
  // This reader ends at the directory's end, so a malformed entry fails instead of reading into
  // record data.
  Reader dir(bytes.data(), kHeaderSize + dirSize, kHeaderSize);
  fRecords.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    ArchiveRecord rec;
    uint16_t keyLen = 0;
    uint8_t kind = 0;
    // Rejects empty keys and keys longer than kMaxKey (1024) before copying.
    if (!dir.U16(keyLen) || keyLen == 0 || keyLen > kMaxKey || !dir.Bytes(keyLen, rec.key))
      return fail("bad key in record " + std::to_string(i));
    if (!dir.U8(kind) || kind > 1) return fail("bad kind in record " + std::to_string(i));
    rec.kind = static_cast<RecordKind>(kind);
    if (!dir.U16(rec.patternWidth) || !dir.U16(rec.patternHeight) || !dir.U32(rec.patternCount) ||
        !dir.U64(rec.offset) || !dir.U32(rec.size) || !dir.U32(rec.crc))
      return fail("directory entry " + std::to_string(i) + " is truncated");
    // Tests the offset first so that bytes.size() - rec.offset cannot wrap.
    if (rec.offset > bytes.size() || rec.size > bytes.size() - rec.offset)
      return fail("data of \"" + rec.key + "\" lies outside the file");
    if (rec.kind == RecordKind::Image &&
        (rec.patternWidth == 0 || rec.patternHeight == 0 || rec.patternCount == 0))
      return fail("image \"" + rec.key + "\" has no pattern size");
    fRecords.push_back(std::move(rec));
  }
  // The bytes are kept only after every entry has passed, which is what makes IsOpen true.
  fBytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return true;
}

bool TArchive::ReadText(int index, std::string& out, std::string* error) const {
  std::vector<uint8_t> bytes;
  if (!Read(index, bytes, error)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

int TArchive::IndexOf(const std::string& key) const {
  // Scans from the end, so a duplicated key resolves to its last record.
  for (int i = static_cast<int>(fRecords.size()) - 1; i >= 0; --i)
    if (fRecords[i].key == key) return i;
  return -1;
}

bool TArchive::Read(int index, std::vector<uint8_t>& out, std::string* error) const {
  if (index < 0 || index >= RecordCount()) {
    if (error) *error = "No record " + std::to_string(index) + " in " + fFileName;
    return false;
  }
  const ArchiveRecord& rec = fRecords[index];
  // fBytes is set whenever the index is in range, because fail() clears fRecords on any broken
  // open.
  const uint8_t* p = fBytes->data() + rec.offset;
  // The checksum is recomputed on every read, so damage shows at read time and not at open time.
  if (Crc32(p, rec.size) != rec.crc) {
    if (error) *error = "Record \"" + rec.key + "\" of " + fFileName + " is damaged";
    return false;
  }
  out.assign(p, p + rec.size);
  return true;
}

void TArchiveWriter::AddFile(const std::string& key, std::vector<uint8_t> data) {
  Entry e;
  e.record.key = key;
  e.record.kind = RecordKind::File;
  e.data = std::move(data);
  fEntries.push_back(std::move(e));
}

void TArchiveWriter::AddImage(const std::string& key, uint16_t patternWidth, uint16_t patternHeight,
                              uint32_t patternCount, std::vector<uint8_t> png) {
  Entry e;
  e.record.key = key;
  e.record.kind = RecordKind::Image;
  e.record.patternWidth = patternWidth;
  e.record.patternHeight = patternHeight;
  e.record.patternCount = patternCount;
  e.data = std::move(png);
  fEntries.push_back(std::move(e));
}

std::vector<uint8_t> TArchiveWriter::Build() const {
  std::vector<uint8_t> dir;
  size_t dirSize = 0;
  // Each entry takes 27 bytes plus its key: 2 for the key length, 1 for kind, 2 and 2 for pattern
  // size, 4 for count, 8 for offset, 4 for size and 4 for crc. A one-byte key gives 28, the
  // minimum the reader assumes.
  for (const Entry& e : fEntries) dirSize += 2 + e.record.key.size() + 1 + 2 + 2 + 4 + 8 + 4 + 4;
  // Data starts right after the header and directory. Example: one entry keyed "a" has its data at
  // 16 + 28 = 44.
  uint64_t offset = kHeaderSize + dirSize;
  for (const Entry& e : fEntries) {
    PutU16(dir, static_cast<uint16_t>(e.record.key.size()));
    dir.insert(dir.end(), e.record.key.begin(), e.record.key.end());
    dir.push_back(static_cast<uint8_t>(e.record.kind));
    PutU16(dir, e.record.patternWidth);
    PutU16(dir, e.record.patternHeight);
    PutU32(dir, e.record.patternCount);
    PutU64(dir, offset);
    PutU32(dir, static_cast<uint32_t>(e.data.size()));
    PutU32(dir, Crc32(e.data.data(), e.data.size()));
    offset += e.data.size();
  }
  // The header comes after the directory loop because it needs the directory's byte size.
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU16(out, kVersion);
  PutU16(out, 0);
  PutU32(out, static_cast<uint32_t>(fEntries.size()));
  PutU32(out, static_cast<uint32_t>(dir.size()));
  out.insert(out.end(), dir.begin(), dir.end());
  // Data is appended in the same order the offsets were assigned, which keeps every directory
  // offset correct.
  for (const Entry& e : fEntries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

bool TArchiveWriter::Save(const std::string& fileName, std::string& error) const {
  return WriteFileReplacing(fileName, Build(), error);
}

}  // namespace plat
