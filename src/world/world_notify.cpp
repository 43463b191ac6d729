/*
 * Keeps the installed world notices behind one pointer that falls back to a built-in do-nothing
 * instance.
 */
#include "world/world_notify.h"

namespace {
TWorldNotify gSilent;
TWorldNotify* gNotify = &gSilent;
}  // namespace

TWorldNotify& WorldNotify() {
  return *gNotify;
}

void InstallWorldNotify(TWorldNotify* notify) {
  // Passing nullptr restores the silent instance, so WorldNotify never yields a null reference.
  gNotify = notify ? notify : &gSilent;
}

bool WorldNotifyInstalled() {
  return gNotify != &gSilent;
}
