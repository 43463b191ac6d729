// Faunora: build a zoo.
#include "shell/app.h"

int main() {
  TMain game;
  return game.Run();
}
