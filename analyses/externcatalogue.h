// The external function catalogue, the choice of a function, its parsed call and its parameter dialog.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class LomBuf;
class QWidget;
class lomSettings;
struct TreeCatalogueRow;

// Number of parameters each slot group of a call takes; later ones are ignored.
constexpr int ExternSlots = 4;

// The parameter kinds of a catalogue row, compared exactly.
namespace ExternParamKind {
inline const QString Vector = QStringLiteral("Vektor");
inline const QString Matrix = QStringLiteral("Matrix");
inline const QString Categories = QStringLiteral("Kategorien");
inline const QString Species = QStringLiteral("Species");
inline const QString WholeTable = QStringLiteral("Ord");
inline const QString Choice = QStringLiteral("Auswahl");
inline const QString Value = QStringLiteral("Wert");
inline const QString List = QStringLiteral("Liste");
}   // namespace ExternParamKind

// One catalogue row parsed: its command, its extra text and the parameters of each slot
// group. A slot is in use when its caption is not empty; the choice pointers name lists
// owned by the caller.
struct ExternFunctionSpec {
    QString command;
    QString extraText;
    std::array<const QStringList *, ExternSlots> vectorChoices{};
    std::array<QString, ExternSlots> vectorCaptions;
    std::array<QString, ExternSlots> matrixCaptions;   // "Matrix", "Kategorien", "Species"
    std::array<const QStringList *, ExternSlots> matrixChoices{};
    std::array<QString, ExternSlots> choiceCells;   // caption ';' items separated by ','
    std::array<QString, ExternSlots> valueCells;    // caption ';' default text
    std::array<QString, ExternSlots> listCells;     // caption ';' default text
};

// The answers of the parameter dialog, per slot.
struct ExternCallValues {
    QString command;
    QString extraText;
    std::array<int, ExternSlots> vectorRows{-1, -1, -1, -1};   // chosen header row, -1 none
    std::array<QString, ExternSlots> matrixSelections;         // '1'/'0' per list item
    std::array<int, ExternSlots> choiceIndexes{};              // chosen combo item
    std::array<double, ExternSlots> values{};                  // numbers of "Wert"
    std::array<QString, ExternSlots> listTexts;                // texts of "Liste"
};

// Counts the parameters of a call row by slot group, in step for the parser and the
// file writer: slotFor answers the slot a pair of the kind takes (0..3), -1 when the
// group is full, -2 for "Ord" (no slot) and -3 for an unknown kind.
class ExternSlotCounter {
public:
    int slotFor(const QString &kind);

private:
    int vectors = 0, matrices = 0, choices = 0, values = 0, lists = 0;
};

// The cells of a catalogue row after its call marker (the first cell beginning with 'z'):
// command, extra text, then the (caption, kind) pairs. Empty when there is no marker.
QStringList externCallCells(const QStringList &row);

// Reads the catalogue file (settings' getExternPath) as a table file into `catalogue`.
// False when it could not be read; the table document has told the user why.
bool readExternCatalogue(lomSettings *settings, LomBuf &catalogue);

// The header rows of the catalogue as the selection tree takes them: the row label as
// code, the data cells; every header row, an empty code included, keeps its index.
QList<TreeCatalogueRow> externTreeRows(const LomBuf &catalogue);

// Shows the catalogue as a selection tree (modal, no parent) with `remembered` current;
// returns the chosen entry's text and stores it in `remembered`, or "" when cancelled
// (then `remembered` is left alone).
QString chooseExternFunction(const LomBuf &catalogue, QString &remembered);

// The catalogue row index of a chosen entry text: the number before its first blank,
// 0 when it is none.
int externRowIndex(const QString &chosen);

// Parses the data cells of a catalogue row into `spec`; first keeps the document's
// header-row marks in role mark set 1, which preselects the first matrix list.
void parseExternSpec(LomBuf &doc, const QStringList &row, const QStringList *headerLabels,
                     const QStringList *speciesNames, ExternFunctionSpec *spec);

// The descriptor of the parameter dialog of a spec.
QString externDialogDescriptor(const ExternFunctionSpec &spec);

// Runs the parameter dialog; true after OK, with the answers in `values` (left as they
// were otherwise).
bool askExternParameters(LomBuf &doc, const ExternFunctionSpec &spec, ExternCallValues &values,
                         QWidget *parent);

// The whole command: reads the catalogue, lets the user choose a function (remembered in
// `remembered`), asks its parameters, writes the exchange files and tells the user of the
// invalid covers of each species file, then why the files were not written or that the
// data are ready. True when all files were written.
bool runExternFunction(LomBuf &doc, quint32 checkOptions, QString &remembered, QWidget *parent);

// The names under which the dialogs are run through the interaction seam.
inline const QString ExternTreeDialogName = QStringLiteral("LOMARIX");
