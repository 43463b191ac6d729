// Faunora: build a zoo.
#include "shell/app.h"
#include "shell/input.h"
#include "shell/main_loop.h"

int main() {
  InstallMapShellHooks();
  InstallLoopSimHooks();
  TMain game;
  return game.Run();
}
