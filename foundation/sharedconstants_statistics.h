// The constant set of the statistics engine: separators and filters plus the cover scales
// and formula function names.
#pragma once

#include "sharedconstants_base.h"
#include "sharedconstants_cover.h"
