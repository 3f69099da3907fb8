// The full constant set, read by every part above the foundation and the statistics engine.
#pragma once

#include "sharedconstants_settings.h"
#include "sharedconstants_species.h"
#include "sharedconstants_statistics.h"
