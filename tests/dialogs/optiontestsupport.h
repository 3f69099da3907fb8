// Fixtures shared by the tests of the option sub-dialogs.
#pragma once

#include "choiceservices.h"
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

// Restores the program's choice-dialog services when the test ends.
struct ServicesGuard {
    ChoiceServices saved = choiceServices();
    ~ServicesGuard() { choiceServices() = saved; }
};
