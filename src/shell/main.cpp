// Faunora: build a zoo.
#include "shell/app.h"
#include "shell/input.h"

int main() {
  InstallMapShellHooks();
  TMain game;
  return game.Run();
}
