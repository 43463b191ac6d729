/*
 * Defines the single global hook table, whose hooks all start unset.
 */
#include "core/zoo_hooks.h"

TZooHooks ZooHooks;
