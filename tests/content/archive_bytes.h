// The bytes of a generated archive as the game reads them: written by the
// builder's own Save into a temporary file (named per test executable, so
// parallel tests do not share it) and read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "contentgen.h"

inline std::vector<uint8_t> SavedArchiveBytes(const cg::ArchiveBuilder& ar, const std::string& tmpName) {
  const std::string tmp = testing::TempDir() + "/" + tmpName;
  std::string error;
  EXPECT_TRUE(ar.Save(tmp, error)) << error;
  std::vector<uint8_t> bytes;
  cg::ReadFile(tmp, bytes);
  std::remove(tmp.c_str());
  return bytes;
}
