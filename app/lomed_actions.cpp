// The one slot no action reaches: the map is offered without a function.
#include "lomed.h"

void Lomed::on_actionKarte_triggered() {}
