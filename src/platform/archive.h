// Reading and writing .asvf content archives (format: docs/archive-format.md).
// No SDL here: the content tools and the game share this code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

enum class RecordKind : uint8_t { File = 0, Image = 1 };

struct ArchiveRecord {
  std::string key;
  RecordKind kind = RecordKind::File;
  uint16_t patternWidth = 0;
  uint16_t patternHeight = 0;
  uint32_t patternCount = 0;
  uint64_t offset = 0;
  uint32_t size = 0;
  uint32_t crc = 0;
};

// A read-only archive. Open() reads the directory and keeps the file's bytes,
// so records can be read any time later.
class TArchive {
 public:
  // Returns false and sets error (naming the file) when the file is missing,
  // truncated or not an archive.
  bool Open(const std::string& fileName, std::string& error);
  // Same checks on bytes already in memory; name is used in messages.
  bool OpenMemory(std::vector<uint8_t> bytes, const std::string& name, std::string& error);

  const std::string& FileName() const { return fFileName; }
  int RecordCount() const { return static_cast<int>(fRecords.size()); }
  const ArchiveRecord& Record(int index) const { return fRecords.at(index); }
  RecordKind Type(int index) const { return fRecords.at(index).kind; }
  const std::string& Key(int index) const { return fRecords.at(index).key; }
  // Index of the last record with that key, or -1.
  int IndexOf(const std::string& key) const;
  // Reads a record's data (file bytes or PNG bytes). False when the index is out
  // of range or the data does not match its checksum.
  bool Read(int index, std::vector<uint8_t>& out, std::string* error = nullptr) const;
  // Reads a record as text (definition files, font tables).
  bool ReadText(int index, std::string& out, std::string* error = nullptr) const;
  // The archive's bytes, shared so that images can decode lazily after the
  // archive object is gone.
  std::shared_ptr<const std::vector<uint8_t>> SharedBytes() const { return fBytes; }
  bool IsOpen() const { return fBytes != nullptr; }

 private:
  std::string fFileName;
  std::shared_ptr<const std::vector<uint8_t>> fBytes;
  std::vector<ArchiveRecord> fRecords;
};

// Builds an archive in memory and writes it in one go. Records keep the order
// they were added in.
class TArchiveWriter {
 public:
  void AddFile(const std::string& key, std::vector<uint8_t> data);
  void AddImage(const std::string& key, uint16_t patternWidth, uint16_t patternHeight, uint32_t patternCount,
                std::vector<uint8_t> png);
  std::vector<uint8_t> Build() const;
  // Writes to a temporary file and renames it over fileName, so a failed write
  // never leaves a half archive behind.
  bool Save(const std::string& fileName, std::string& error) const;
  size_t Count() const { return fEntries.size(); }

 private:
  struct Entry {
    ArchiveRecord record;
    std::vector<uint8_t> data;
  };
  std::vector<Entry> fEntries;
};

uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace plat
