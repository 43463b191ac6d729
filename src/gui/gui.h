// The GUI toolkit in one include: object model and dispatcher, elements, compound controls,
// dialogs and the generic handlers.
#pragma once

#include "gui/gui_controls.h"
#include "gui/gui_dialogs.h"
#include "gui/gui_draw.h"
#include "gui/gui_elements.h"
#include "gui/gui_events.h"
#include "gui/gui_labels.h"
#include "gui/gui_object.h"
#include "gui/gui_types.h"
