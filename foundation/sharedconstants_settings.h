// The constant set of the settings object: separators and filters plus the display,
// menu, palette and table-tag constants.
#pragma once

#include "sharedconstants_base.h"
#include "sharedconstants_display.h"
#include "sharedconstants_menus.h"
#include "sharedconstants_palettes.h"
#include "sharedconstants_tags.h"
