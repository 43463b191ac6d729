// Everything the game uses from the platform layer.
#pragma once

#include "platform/archive.h"
#include "platform/audio.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/sprites.h"
#include "platform/timer.h"
#include "platform/types.h"
