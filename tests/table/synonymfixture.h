// A species list of two sedges, one the synonym of the other, and a grass, for the table tests.
#pragma once

#include "artrecord.h"
#include "lomartdbmodel.h"

// Carex oederi is a synonym of Carex viridula; Poa annua stands alone.
inline void loadSynonymList(lomArtDbModel &db)
{
    db.setSpeciesList({
        ArtRecord::fromListFields({"Carex viridula Michx.", "Carex viridula", "", "A", "1", "4",
                                   "", "", "3"}),
        ArtRecord::fromListFields({"Carex oederi Retz.", "Carex oederi", "", "S", "2", "4", "",
                                   "1", "3"}),
        ArtRecord::fromListFields({"Poa annua L.", "Poa annua", "", "A", "3", "4", "", "", "3"}),
    });
}
