// A new zoo on the real content with the game's HUD on its GUI, for the panel
// tests: synthetic pointer events go through the map input and the GUI as the
// main window sends them, and a frame draws (panels rebuild before drawing).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/map.h"
#include "gui/gui.h"
#include "panels/buy_panel.h"
#include "platform/events.h"
#include "shell/render_scene.h"

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // (Re)opens the zoo in a client area of width x height, with the HUD.
  void OpenZoo(int width, int height);

  void Frame();
  void Send(plat::TEventType type, int x, int y, plat::TMouseButton b = plat::mbLeft);
  void Key(uint16_t key);
  // Press and release on the element's centre, then a frame.
  void Click(const TGUIObject* o);
  // Press and release on a map cell, then a frame.
  void ClickCell(int x, int y);
  static int SX(int x, int y);
  static int SY(int x, int y);
  static TMap& Cell(int x, int y);
  // Definition indices.
  static int DefNamed(const std::string& name);
  static int DefOfType(int objectType, const std::string& category = "");
  static int ContinentIndex(const std::string& name);
  // The buy panel on a page, rebuilt.
  TGUIpBuy* OpenPage(TPageType page, int category = -1, int continent = -1, int objectCategory = -1);
  // Places an object through the player action (paid, logged).
  class TZooObject* Put(int defNum, int x, int y, int rotation = 0);
  // A cage of Africa over (68, 125)..(73, 131) behind the strongest fence;
  // returns its cage ID.
  int AfricaCage();
  // Buys an animal of the species (by name) on the cell through the player
  // action; nullptr when refused.
  class TAnimal* BuyAnimalAt(const std::string& species, int x, int y, bool female = false);

  THeadlessZoo zoo;
};
