#include "shell/game_notices.h"

#include "audio/sound.h"
#include "core/translate.h"
#include "panels/dialogs.h"
#include "shell/app.h"
#include "sim/animal.h"
#include "world/player_actions.h"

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

void TGameNotices::AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) {
  const auto tr = [](const std::string& key) { return Translator.GetTR(key); };
  ShowMessage(name + " " + tr("[MESSAGE animal - article between given name and species]") + " " + tr(speciesKey) +
                  " " + tr("[MESSAGE animal died age]") + ". <br> " + tr("[MESSAGE animal died age text]"),
              1);
}

void TGameNotices::AskReleaseAnimal(int32_t animalID, int64_t reward) {
  const TAnimal* animal = AnimalList ? AnimalList->Find(animalID) : nullptr;
  if (!animal) return;
  const TConfirmRow rows[3] = {
      {animal->properties.female ? 51 : 15, animal->GivenName(), "[HINT GUI animal name]"},
      {19, animal->SpeciesKeyWithSex(), "[ANIMAL species]"},
      {1, std::to_string(reward), "[HINT GUI animal rehab price]"}};
  // The question names the animal by its ID: gone meanwhile, "yes" does nothing.
  AskConfirmation(
      -1, -1, Translator.GetTR("[GUI CONFIRM animal rehab popup]"), rows, false,
      [animalID] {
        ReleaseAnimal(animalID);
        CloseConfirmation();
      },
      [] { CloseConfirmation(); });
}

void TGameNotices::KeepersQuitBox() {
  ShowMessage("[MESSAGE keeper quit popup]");
}
