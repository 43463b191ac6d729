#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {

std::string Reason(int err) {
  return std::strerror(err);
}

// Writes every byte, going on after a short write or an interrupted call.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. The new file is already complete and in
// place, so a folder that cannot be synced (some file systems refuse) costs at
// most the rename after a power cut, which leaves the previous file.
void SyncFolderOf(const std::string& fileName) {
  std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileReplacing(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::string tmp = fileName + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "Cannot write " + tmp + ": " + Reason(errno);
    return false;
  }
  // Every failure from here on removes the temporary file and leaves the
  // previous file as it was.
  auto fail = [&](const char* what, const std::string& name) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    error = what + name + ": " + Reason(err);
    return false;
  };
  if (!WriteAll(fd, bytes)) return fail("Cannot write ", tmp);
  // A full disk or a failing device may only show here.
  if (::fsync(fd) != 0) return fail("Cannot write ", tmp);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("Cannot write ", tmp);
  if (::rename(tmp.c_str(), fileName.c_str()) != 0) return fail("Cannot replace ", fileName);
  SyncFolderOf(fileName);
  return true;
}

}  // namespace plat
