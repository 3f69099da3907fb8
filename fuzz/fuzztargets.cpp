// The list of fuzz targets.
#include "fuzztargets.h"

// Ties each target name to the function that checks one input, in a static list built on the first
// call and handed out by reference. The look-up by name walks this same list, so the pointer it
// returns stays valid until the statics are destroyed at exit.
const QList<FuzzTarget> &fuzzTargets()
{
    static const QList<FuzzTarget> targets{
        {"tablefile", checkTableFileInput, false},
        {"specieslist", checkSpeciesListInput, false},
        {"traittable", checkTraitTableInput, false},
        {"settingsfile", checkSettingsFileInput, false},
        {"catalogue", checkCatalogueInput, false},
        {"palettefile", checkPaletteFileInput, false},
        {"asciigrid", checkAsciiGridInput, false},
        {"externresult", checkExternResultInput, false},
        {"formula", checkFormulaInput, false},
        {"descriptor", checkDescriptorInput, false},
        {"layoutfile", checkLayoutFileInput, false},
        {"builderlist", checkBuilderRoundTripInput, false},
        {"filesave", checkFileSaveInput, false},
        {"listings", checkListingInput, false},
    };
    return targets;
}

const FuzzTarget *findFuzzTarget(const QString &name)
{
    // The comparison is exact and case-sensitive: "formula" is found, "Formula" is not.
    for (const FuzzTarget &target : fuzzTargets())
        if (name == QLatin1String(target.name))
            return &target;
    return nullptr;
}
