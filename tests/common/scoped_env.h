// An environment variable set for one test and put back afterwards.
#pragma once

#include <cstdlib>
#include <string>

struct ScopedEnv {
  ScopedEnv(const char* name, const std::string& value) : fName(name) {
    const char* old = std::getenv(name);
    fHad = old != nullptr;
    if (fHad) fOld = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (fHad)
      setenv(fName, fOld.c_str(), 1);
    else
      unsetenv(fName);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  const char* fName;
  bool fHad = false;
  std::string fOld;
};
