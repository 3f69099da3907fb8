// Fixtures shared by the tests of the option sub-dialogs.
#pragma once

#include "lomsettings.h"
#include "testpaths.h"

// Settings with the shipped text catalogue.
struct CatalogueSettings : lomSettings {
    CatalogueSettings()
    {
        appDir = programDir();
        loadTexts();
    }
};
