/*
 * Storage for the message log; empty until lines are added or loaded.
 */
#include "core/info_line.h"

std::vector<TInfoLine> InfoHistory;
