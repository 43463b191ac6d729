#include "shell/game_notices.h"

#include "audio/sound.h"
#include "shell/app.h"

void TGameNotices::Sound(const std::string& fileName) {
  PlaySound(fileName, 0);
}

void TGameNotices::SoundOnSlot(const std::string& fileName, int slot) {
  PlaySound(fileName, slot);
}

void TGameNotices::Jingle(const std::string& fileName, int slot) {
  PlayJingle(fileName, slot);
}

void TGameNotices::AnimalCall(const std::string& fileName, int visibilityPercent) {
  PlayAnimalCall(fileName, visibilityPercent);
}

void TGameNotices::DayClosed() {
  fMain.DayCloseFrame();
}
