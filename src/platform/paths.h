// Where the running program lives on disk.
#pragma once

#include <string>

namespace plat {

// The folder that holds the running executable, without a trailing slash
// (symbolic links resolved); empty when the system cannot tell.
std::string ExecutableFolder();

}  // namespace plat
