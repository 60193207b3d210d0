/*
 * Checks at compile time that the start order (2000) exceeds the interval (200).
 */
#include "shell/Const.h"

static_assert(Framework::Const::UI_START_SORTINGORDER > Framework::Const::UI_INTERVAL_SORTINGORDER);
