// The fuzz targets: one check of arbitrary bytes per reader of the program.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One target: its name (also the folder of its corpus, fuzz/corpus/<name>) and its check.
// A check runs one input through its reader and what the program does with the result,
// and answers an empty text when all is well, else what went wrong. Crashes and the
// sanitizers' findings end the run on their own.
struct FuzzTarget {
    const char *name;
    QString (*check)(const QByteArray &input);
    bool needsWidgets;   // the check builds widgets: it needs a QApplication
};

// Every target, in a fixed order.
const QList<FuzzTarget> &fuzzTargets();
// The target of that name; nullptr when there is none.
const FuzzTarget *findFuzzTarget(const QString &name);

// The checks (their files name the reader).
QString checkTableFileInput(const QByteArray &input);          // tablefilecheck.cpp
QString checkSpeciesListInput(const QByteArray &input);        // speciescheck.cpp
QString checkTraitTableInput(const QByteArray &input);         // speciescheck.cpp
QString checkSettingsFileInput(const QByteArray &input);       // foundationcheck.cpp
QString checkCatalogueInput(const QByteArray &input);          // foundationcheck.cpp
QString checkPaletteFileInput(const QByteArray &input);        // foundationcheck.cpp
QString checkAsciiGridInput(const QByteArray &input);          // gridcheck.cpp
QString checkExternResultInput(const QByteArray &input);       // externresultcheck.cpp
QString checkFormulaInput(const QByteArray &input);            // formulacheck.cpp
QString checkDescriptorInput(const QByteArray &input);         // descriptorcheck.cpp
QString checkLayoutFileInput(const QByteArray &input);         // layoutcheck.cpp
QString checkBuilderRoundTripInput(const QByteArray &input);   // buildercheck.cpp
QString checkFileSaveInput(const QByteArray &input);           // filesavecheck.cpp
QString checkListingInput(const QByteArray &input);            // listingcheck.cpp
