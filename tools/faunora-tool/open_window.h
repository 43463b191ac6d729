// The windows faunora-tool render opens over the HUD (--open), shared with
// the tests that look at every window: the buy panel's pages, the daily
// report, the status panel's pages, the research panel and the story's
// windows, each as a player reaches it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panels/status_panel.h"

// The buy panel on page N (1..16) as a player reaches it.
void OpenBuyPage(int page);
// research, goals, mission or rescue.
bool IsStoryWindow(const std::string& what);
// The research panel of building selectID (-1: the research building with the
// lowest ID), the goals window, the mission panel of the current mission, or
// the rescue window asking about the pending offer (one is made up when none
// is pending). False with the problem when the zoo has nothing to show.
bool OpenStoryWindow(const std::string& what, int32_t selectID, std::string& problem);
// "status:animal" and the others: the page, or pageStatusNone for another name.
TStatusPageType StatusPageNamed(const std::string& open);
// Opens the status page with its animal, guest or cage (select: the ID, -1 the
// lowest); false with a message when there is nothing to show.
bool OpenStatusForRender(TStatusPageType page, long long select, std::string& problem);

// Every name --open takes except "none", in the order a look through them
// goes: the buy pages, the report, the status pages, then the story's windows.
std::vector<std::string> OpenableWindowNames();
// Opens one of them (select as for --select, -1 the default). False with the
// problem when the zoo has nothing to show or the name is unknown.
bool OpenWindowNamed(const std::string& what, long long select, std::string& problem);
