// Whether two saved games hold the same zoo: a load draws every cell's ground
// pattern anew from its soil, so the patterns are left out; every other byte
// of the bodies must agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/map.h"
#include "world/save_game.h"

// The first body byte where the files differ (patterns left out), or
// std::string::npos when they hold the same zoo. A file the checks refuse
// differs at 0.
inline size_t FirstSaveDifference(const std::vector<uint8_t>& fileA, const std::vector<uint8_t>& fileB) {
  TSaveCheck a, b;
  if (!CheckSaveBytes(fileA, a) || !CheckSaveBytes(fileB, b) || a.cellsStart != b.cellsStart) return 0;
  for (TSaveCheck* c : {&a, &b})
    for (size_t p = c->cellsStart; p < c->body.size(); p += sizeof(TMapProperties))
      c->body[p + offsetof(TMapProperties, soilNum)] = 0;
  const size_t n = std::min(a.body.size(), b.body.size());
  for (size_t i = 0; i < n; ++i)
    if (a.body[i] != b.body[i]) return i;
  return a.body.size() == b.body.size() ? std::string::npos : n;
}
