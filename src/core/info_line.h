// A line for the info box, as the simulation and the world ask for it. The
// target is named by kind and ID, never by pointer: the info box looks it up
// when the line is clicked, and a target that has gone meanwhile does nothing.
#pragma once

#include <cstdint>
#include <string>

enum class TInfoTarget : uint8_t { None, Animal, Guest, Keeper, ZooObject };

struct TInfoLineRequest {
  TInfoTarget targetKind = TInfoTarget::None;
  int32_t targetID = -1;
  std::string imageName;  // empty: no picture
  int imageIndex = -1;    // negative: no picture
  int infoType = 0;       // decides how the texts are composed (100 and above: important)
  std::string text[6];    // keys are translated when shown; names and numbers are plain text
};
