/*
 * Holds the installed notice receiver; a do-nothing instance stands in whenever none is installed.
 */
#include "sim/sim_notify.h"

namespace {
TSimNotify gSilent;
TSimNotify* gNotify = &gSilent;
}  // namespace

TSimNotify& SimNotify() {
  return *gNotify;
}

void InstallSimNotify(TSimNotify* notify) {
  gNotify = notify ? notify : &gSilent;
}

bool SimNotifyInstalled() {
  return gNotify != &gSilent;
}
