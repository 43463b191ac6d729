// Replacing a file whole: every failure (no folder, no room, no right to
// write) returns false with a message, leaves no temporary file and keeps the
// previous file byte for byte.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/fixture.h"

using namespace plat;
using namespace plat_test;
namespace fs = std::filesystem;

namespace {

const std::vector<uint8_t> kGood = {'g', 'o', 'o', 'd'};

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// What is at p now, read as a plain file only: a link (say to /dev/full, which
// never ends) or a folder reads as nothing.
std::vector<uint8_t> PlainFileBytes(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(p, ec))) return {};
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Whether a folder really refuses new files (root writes into a 0555 folder).
bool RefusesNewFiles(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return true;
  ::close(fd);
  ::unlink(probe.c_str());
  return false;
}

TEST(WriteFileReplacing, FailuresKeepThePreviousFile) {
  const fs::path dir = TempDir("write-failures");
  WriteBytes(dir / "plain.bin", kGood);
  fs::create_directories(dir / "locked");
  WriteBytes(dir / "locked" / "save.dat", kGood);
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  // The temporary file of full.bin is the device that is always full: every
  // write to it fails with "no space left", as on a full disk.
  WriteBytes(dir / "full.bin", kGood);
  const bool haveFull = Exists("/dev/full");
  if (haveFull) fs::create_symlink("/dev/full", dir / "full.bin.tmp");

  struct Case {
    const char* what;
    fs::path target;
    bool hasPrevious;
    bool runs;
  };
  const Case cases[] = {
      {"the parent is a file", dir / "plain.bin" / "x.bin", false, true},
      {"an unwritable folder", dir / "locked" / "save.dat", true, RefusesNewFiles(dir / "locked")},
      {"no room for the bytes", dir / "full.bin", true, haveFull},
  };
  std::vector<uint8_t> big(64 * 1024, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.runs) {
      std::cout << "(not run here: " << c.what << "; root may write anywhere)\n";
      continue;
    }
    std::string error;
    EXPECT_FALSE(WriteFileReplacing(c.target.string(), big, error));
    EXPECT_EQ(error.rfind("Cannot write " + c.target.string() + ".tmp: ", 0), 0u) << error;
    EXPECT_FALSE(Exists(c.target.string() + ".tmp")) << "no temporary file is left";
    if (c.hasPrevious) {
      EXPECT_EQ(PlainFileBytes(c.target), kGood) << "the previous file is kept";
    }
  }
  EXPECT_EQ(PlainFileBytes(dir / "plain.bin"), kGood);
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

// --- A real file system that fills up ------------------------------------------------------

// Runs body in a child process with a private mount table, so that it may
// mount a tiny file system of its own. Unprivileged users get a user
// namespace for it. Returns false when the system allows neither.
bool RunWithOwnMounts(const std::function<int()>& body, int& exitCode) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
      auto put = [](const char* file, const std::string& text) { std::ofstream(file) << text; };
      put("/proc/self/setgroups", "deny");
      put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
      put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }
    // Nothing mounted here reaches the rest of the system.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    exitCode = -1;
    return true;
  }
  exitCode = WEXITSTATUS(status);
  return exitCode != 77;
}

// In the child: a 64 KiB file system with a good file on it. A write that does
// not fit fails and keeps the good file; so does any write once the file
// system is read-only. Exit code: 0 fine, 77 no mount possible, else the step
// that went wrong.
int FullFileSystemChild(const fs::path& mountPoint) {
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
  const std::string save = (mountPoint / "save01.dat").string();
  std::string error;
  if (!WriteFileReplacing(save, kGood, error)) return 1;
  if (PlainFileBytes(save) != kGood) return 2;
  const std::vector<uint8_t> big(1024 * 1024, 'n');
  if (WriteFileReplacing(save, big, error)) return 3;
  if (error.rfind("Cannot write " + save + ".tmp: ", 0) != 0) return 4;
  if (PlainFileBytes(save) != kGood) return 5;
  if (Exists(save + ".tmp")) return 6;
  // The space is given back: a file that fits still goes in.
  const std::vector<uint8_t> fits(8 * 1024, 'f');
  if (!WriteFileReplacing(save, fits, error)) return 7;
  if (PlainFileBytes(save) != fits) return 8;
  // A folder nobody may write to, root included.
  if (::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
  if (WriteFileReplacing(save, kGood, error)) return 9;
  if (error.rfind("Cannot write " + save + ".tmp: ", 0) != 0) return 10;
  if (PlainFileBytes(save) != fits) return 11;
  return 0;
}

TEST(WriteFileReplacing, FullFileSystemKeepsThePreviousFile) {
  const fs::path mountPoint = TempDir("write-full-fs");
  int code = -1;
  if (!RunWithOwnMounts([&] { return FullFileSystemChild(mountPoint); }, code))
    GTEST_SKIP() << "cannot mount a small file system here (no mount namespace)";
  EXPECT_EQ(code, 0) << "failed at step " << code << " (see FullFileSystemChild)";
}

}  // namespace
