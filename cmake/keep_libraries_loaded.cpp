// Linked into the test programs and the game's programs of the sanitizer build only (FAUNORA_SANITIZE).
//
// Shared libraries stay loaded until the program ends. The GL driver that SDL
// loads for a window keeps allocations in its own globals; when SDL unloads it
// at shutdown, LeakSanitizer no longer sees those globals and reports each of
// those allocations as a leak (with an "<unknown module>" stack that no
// suppression can match). With the library kept mapped they stay reachable,
// and leaks of our own are reported as before.
extern "C" int dlclose(void*) {
  return 0;
}
