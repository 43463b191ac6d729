// After the dictionary changed (the settings page's language choice): the HUD
// and every panel and window that is open show their texts anew in the
// loaded language.
#pragma once

// The HUD's hints and labels, the buy, status, research, goals, mission and
// rescue panels and the info box are rebuilt from the dictionary. What is not
// open stays closed.
void RetranslateOpenPanels();
