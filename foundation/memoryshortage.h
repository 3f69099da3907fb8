// What the program does when memory runs short: the refusal of a job too big, the room checks, the reserve and Qt's lists made checked.
#pragma once

#include "checkedlists.h"
#include "memoryrefusal.h"
#include "memoryreserve.h"
#include "roomchecks.h"
