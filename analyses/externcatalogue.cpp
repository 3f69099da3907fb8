// Reading the external function catalogue, choosing a function, parsing its call and asking its parameters.
#include "externcatalogue.h"

#include "calcrequest.h"
#include "coverreading.h"
#include "externfiles.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "lomtree.h"
#include "messages.h"

#include <QLocale>

#include <memory>

namespace {

// A caption cell of "Auswahl", "Wert" or "Liste": part 0 and part 1 at ';'.
QString captionPart(const QString &cell, int part)
{
    // A part the cell lacks comes back as an empty text, and parts beyond the second are not read
    // by the callers: "Alpha;0.05" gives "Alpha" for part 0 and "0.05" for part 1.
    return cell.split(QLatin1Char(';')).value(part);
}

}   // namespace

// The answer depends on the calls before it, so each pass over a row needs a fresh counter and
// must ask once per pair, in row order. The parser and the file writer both do so and thereby
// agree on the slots.
int ExternSlotCounter::slotFor(const QString &kind)
{
    // The count goes up even when the group is full: the first four calls answer 0 to 3, the fifth
    // and later ones -1.
    auto take = [](int &count) { const int slot = count++; return slot < ExternSlots ? slot : -1; };
    if (kind == ExternParamKind::Vector)
        return take(vectors);
    // These three kinds share one group, so "Matrix", "Species", "Kategorien" in this order take
    // the slots 0, 1 and 2 of the matrix arrays.
    if (kind == ExternParamKind::Matrix || kind == ExternParamKind::Categories
        || kind == ExternParamKind::Species)
        return take(matrices);
    if (kind == ExternParamKind::Choice)
        return take(choices);
    if (kind == ExternParamKind::Value)
        return take(values);
    if (kind == ExternParamKind::List)
        return take(lists);
    // No count moves here. The parser passes over the negative answer, while the file writer still
    // makes a data file for this kind.
    if (kind == ExternParamKind::WholeTable)
        return -2;
    return -3;
}

QStringList externCallCells(const QStringList &row)
{
    // Only the first marker counts, and the test is for a small 'z'. The cells "x", "z1", "cmd",
    // "extra" give "cmd", "extra"; a marker in the last cell gives an empty list, as does a row
    // without one.
    for (int i = 0; i < row.size(); ++i)
        if (row.at(i).startsWith(QLatin1Char('z')))
            return row.mid(i + 1);
    return {};
}

bool readExternCatalogue(lomSettings *settings, LomBuf &catalogue)
{
    if (!settings)
        return false;
    // Tab has to be the delimiter because the catalogue cells themselves use ';' and ',' to part
    // captions, defaults and items.
    FileRequest request;
    request.name = settings->getExternPath();
    request.delimiter = QStringLiteral("\t");
    request.qualifier.clear();
    request.encoding = TextEncoding::Utf8;
    request.mode = OpenTable;
    return catalogue.readFile(&request);
}

QList<TreeCatalogueRow> externTreeRows(const LomBuf &catalogue)
{
    const QStringList codes = catalogue.getRowLabels(QLatin1Char('k'));
    QList<TreeCatalogueRow> rows;
    rows.reserve(codes.size());
    // No row may be skipped or reordered here: runExternFunction takes the number in the chosen
    // entry as an index into these same header rows.
    for (int i = 0; i < codes.size(); ++i)
        rows.append({codes.at(i), catalogue.rowCells(KopfDataArea, i)});
    return rows;
}

QString chooseExternFunction(const LomBuf &catalogue, QString &remembered)
{
    // The request holds only a pointer to this list, so the list has to live until the tree is
    // done.
    const QList<TreeCatalogueRow> rows = externTreeRows(catalogue);
    TreeRequest request;
    request.chosenName = remembered;
    request.catalogue = &rows;
    const std::unique_ptr<lomTree> tree(openTree(&request, nullptr, true));
    // Leaving before the assignment below is what keeps the earlier choice after a cancel.
    if (request.state != TreeChosen)
        return QString();
    remembered = request.chosenName;
    return remembered;
}

int externRowIndex(const QString &chosen)
{
    const int blank = int(chosen.indexOf(QLatin1Char(' ')));
    bool ok = false;
    // An entry such as "12 Cluster" gives 12, and a text without a blank is converted whole. A
    // leading blank leaves nothing to convert and gives 0.
    const int index = (blank < 0 ? chosen : chosen.left(blank)).toInt(&ok);
    return ok ? index : 0;
}

void parseExternSpec(LomBuf &doc, const QStringList &row, const QStringList *headerLabels,
                     const QStringList *speciesNames, ExternFunctionSpec *spec)
{
    // Comes before both early returns, so the marks are stored even without a spec or a call
    // marker. askExternParameters reads them back for the first matrix list, which is why parsing
    // has to precede the dialog.
    doc.storeRoleMarks(QLatin1Char('k'), RoleData);
    if (!spec)
        return;
    QStringList cells = externCallCells(row);
    if (cells.isEmpty())
        return;
    spec->command = cells.takeFirst();
    if (!cells.isEmpty())
        spec->extraText = cells.takeFirst();
    ExternSlotCounter counter;
    // What is left are pairs of caption and kind; a single cell at the end is ignored.
    while (cells.size() >= 2) {
        const QString caption = cells.at(0);
        const QString kind = cells.at(1);
        cells.remove(0, 2);
        // Asked for each pair, even one that gets no slot, because the counter must see the same
        // sequence here as in writeExternFiles.
        const int k = counter.slotFor(kind);
        if (k < 0)
            continue;
        if (kind == ExternParamKind::Vector) {
            spec->vectorCaptions[k] = caption;
            spec->vectorChoices[k] = headerLabels;
        } else if (kind == ExternParamKind::Matrix || kind == ExternParamKind::Categories) {
            // Both kinds choose among the header rows and differ only when written: "Matrix" gives
            // one column per chosen row, "Kategorien" joins the chosen rows into a single group
            // column.
            spec->matrixCaptions[k] = caption;
            spec->matrixChoices[k] = headerLabels;
        } else if (kind == ExternParamKind::Species) {
            spec->matrixCaptions[k] = caption;
            spec->matrixChoices[k] = speciesNames;
        } else if (kind == ExternParamKind::Choice) {
            spec->choiceCells[k] = caption;
        } else if (kind == ExternParamKind::Value) {
            spec->valueCells[k] = caption;
        } else if (kind == ExternParamKind::List) {
            spec->listCells[k] = caption;
        }
    }
}

namespace {

// One group of line entries: the captions joined by ", ", then one entry per slot in use
// holding its default text (a blank when the cell has none).
QString lineGroup(const std::array<QString, ExternSlots> &cells, bool newColumn)
{
    // Captions and entries are gathered apart because all captions must stand before the first
    // entry. The cells "Alpha;0.05" and "Beta" give, after the prefix, "Alpha, Beta;0.05; ".
    QString text = newColumn ? QStringLiteral(";$+++Line;") : QStringLiteral(";$---Line;");
    QString entries;
    bool first = true;
    for (const QString &cell : cells) {
        if (cell.isEmpty())
            continue;
        text += (first ? QString() : QStringLiteral(", ")) + captionPart(cell, 0);
        first = false;
        // Testing for the ';' tells a missing default from an empty one: "Alpha" gets a blank
        // entry, "Alpha;" an empty one.
        entries += QLatin1Char(';')
                   + (cell.contains(QLatin1Char(';')) ? captionPart(cell, 1) : QStringLiteral(" "));
    }
    return text + entries;
}

}   // namespace

// The order of the controls is fixed: vector lists, matrix lists, combo boxes, "Wert" lines,
// "Liste" lines. askExternParameters reads the answers by position in this order, so a change here
// needs the same change there.
QString externDialogDescriptor(const ExternFunctionSpec &spec)
{
    QString text = QStringLiteral("<icon ExterneFunktionen>Parameter wählen");
    bool anyVector = false;
    for (const QString &caption : spec.vectorCaptions) {
        if (caption.isEmpty())
            continue;
        text += QStringLiteral(";$---List;") + caption + QStringLiteral(";<single><noselect>");
        anyVector = true;
    }
    for (int k = 0; k < ExternSlots; ++k) {
        const QString &caption = spec.matrixCaptions[k];
        if (caption.isEmpty())
            continue;
        if (k == 0)
            text += (anyVector ? QStringLiteral(";$+++List;") : QStringLiteral(";$---List;")) + caption
                    + QStringLiteral("<bold>;<multi><noselect>");
        else
            text += QStringLiteral(";$---List;") + caption + QStringLiteral(";<multi><noselect>");
    }
    const bool combos = !spec.choiceCells[0].isEmpty();
    if (combos) {
        text += QStringLiteral(";$+++Combo;");
        // The cell "Methode;a,b" becomes ";<Caption Methode>a,b".
        for (const QString &cell : spec.choiceCells)
            if (!cell.isEmpty())
                text += QStringLiteral(";<Caption ") + captionPart(cell, 0) + QLatin1Char('>')
                        + captionPart(cell, 1);
    }
    if (!spec.valueCells[0].isEmpty())
        text += lineGroup(spec.valueCells, !combos);
    if (!spec.listCells[0].isEmpty())
        text += lineGroup(spec.listCells, !combos);
    return text;
}

bool askExternParameters(LomBuf &doc, const ExternFunctionSpec &spec, ExternCallValues &values,
                         QWidget *parent)
{
    ChoiceRequest request;
    request.descriptor = externDialogDescriptor(spec);
    // Lists are numbered over the vector slots, then the matrix slots, in use.
    int list = 0;
    for (int k = 0; k < ExternSlots; ++k)
        if (!spec.vectorCaptions[k].isEmpty() && list < ChoiceListSlots)
            request.itemLists[list++] = spec.vectorChoices[k];
    for (int k = 0; k < ExternSlots; ++k) {
        if (spec.matrixCaptions[k].isEmpty() || list >= ChoiceListSlots)
            continue;
        // The marks kept by parseExternSpec belong to the first matrix list, whose number depends
        // on the vector lists before it: after two vector lists it is list 2.
        if (k == 0)
            request.preselections[list] = doc.getRoleMarks(RoleData);
        request.itemLists[list++] = spec.matrixChoices[k];
    }
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, doc.settings(), &doc, doc.artDb(), nullptr, parent, true));
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return false;

    // One text of '0' and '1' per list, joined by ','. With one vector and one matrix list,
    // "010,1100" gives vector row 1 and the matrix selection "1100". A list without a '1' leaves
    // the vector row at -1.
    const QStringList selections = dialog->listSelection.split(QLatin1Char(','));
    list = 0;
    for (int k = 0; k < ExternSlots; ++k)
        if (!spec.vectorCaptions[k].isEmpty())
            values.vectorRows[k] = int(selections.value(list++).indexOf(QLatin1Char('1')));
    for (int k = 0; k < ExternSlots; ++k)
        if (!spec.matrixCaptions[k].isEmpty())
            values.matrixSelections[k] = selections.value(list++);
    // Combo boxes and line entries exist only for the slots in use, in slot order.
    int combo = 0;
    for (int k = 0; k < ExternSlots; ++k)
        if (!spec.choiceCells[k].isEmpty())
            values.choiceIndexes[k] = dialog->comboIndexes.value(combo++);
    int line = 0;
    for (int k = 0; k < ExternSlots; ++k)
        if (!spec.valueCells[k].isEmpty())
            values.values[k] = QLocale::c().toDouble(dialog->lineTexts.value(line++).trimmed());
    for (int k = 0; k < ExternSlots; ++k)
        if (!spec.listCells[k].isEmpty())
            values.listTexts[k] = dialog->lineTexts.value(line++);
    return true;
}

bool runExternFunction(LomBuf &doc, quint32 checkOptions, QString &remembered, QWidget *parent)
{
    // The catalogue is read into a table document of its own, so the user's table stays as it is.
    LomBuf catalogue(doc.settings(), nullptr);
    if (!readExternCatalogue(doc.settings(), catalogue))
        return false;
    const QString chosen = chooseExternFunction(catalogue, remembered);
    if (chosen.isEmpty())
        return false;
    const QStringList row = catalogue.rowCells(KopfDataArea, externRowIndex(chosen));
    // The spec keeps pointers to these two lists, so they must stay alive and unchanged until the
    // dialog has closed.
    const QStringList headerLabels = doc.getRowLabels(QLatin1Char('k'));
    const QStringList speciesNames = doc.getRowLabels(QLatin1Char('a'));
    ExternFunctionSpec spec;
    parseExternSpec(doc, row, &headerLabels, &speciesNames, &spec);
    ExternCallValues values;
    // Cancelling here still leaves the new function in `remembered`, which was set when it was
    // chosen.
    if (!askExternParameters(doc, spec, values, parent))
        return false;
    // The invalid covers of each species file, then why the files could not be written.
    const ExchangeReport report = writeExternFiles(doc, checkOptions, row, values);
    for (const int invalid : report.invalidCovers)
        warnInvalidCovers(invalid);
    if (!report.written()) {
        showMessage(report.problem, QString());
        return false;
    }
    showMessage(QStringLiteral("Die Daten sind bereit.\nBitte im Statistikprogramm .v() eingeben."), QString());
    return true;
}
