// Folders and programs of the build that tests and benchmarks use. They are
// functions, not string macros on the command line, so that the compile
// commands do not depend on where the checkout lives: a fresh clone in another
// folder then reuses the compiler cache. The values come from build_paths.cpp,
// which CMake writes into each build folder.
#pragma once

namespace faunora_build {
const char* SourceDir();  // the checkout
const char* BinaryDir();  // the build folder (tests run from here)
const char* DataDir();    // the content folder DATA/ the tests read
const char* GameExe();    // the built game
const char* AsvfExe();    // the built asvf archive tool
}  // namespace faunora_build

#define FAUNORA_SOURCE_DIR (::faunora_build::SourceDir())
#define FAUNORA_BINARY_DIR (::faunora_build::BinaryDir())
#define FAUNORA_DATA_DIR (::faunora_build::DataDir())
