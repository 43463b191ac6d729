#include "shell/game_notices.h"

#include "shell/app.h"

void TGameNotices::DayClosed() {
  fMain.DayCloseFrame();
}
