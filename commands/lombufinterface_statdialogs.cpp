// Command layer: the row and column statistics dialogs and the sort command with its result-field choice.
#include "lombufinterface.h"

#include <memory>

#include "calcdata.h"
#include "calcrequest.h"
#include "calcresults.h"
#include "checkcodes.h"
#include "covertransform.h"
#include "interaction.h"
#include "lombuf.h"
#include "lomchoice.h"
#include "lomsel.h"
#include "lomsettings.h"
#include "messages.h"
#include "tablebackup.h"
#include "textcatalogue.h"

namespace {

enum StatWord {
    First,
    Second
};

// One check box of a statistics dialog and the statistic bit it sets.
struct StatCheck {
    StatWord word;
    quint32 bit;
};

// The column summaries' check boxes in descriptor order.
const StatCheck ColumnChecks[] = {
    {First, 0x1},
    {Second, 0x20},
    {First, 0x10},
    {Second, 0x40},
    {First, 0x10000},
    {Second, 0x80},
    {Second, 0x100},
    {Second, 0x800},
    {Second, 0x1000},
    {Second, 0x10000},
    {Second, 0x100000},
    {Second, 0x200000},
    {Second, 0x400000},
    {Second, 0x800000},
    {Second, 0x1000000},
    {Second, 0x1},
    {Second, 0x10},
};

// The first nine check boxes of the row summaries: location, spread and error.
const StatCheck RowLocationChecks[] = {
    {First, 0x1},
    {Second, 0x20},
    {First, 0x10},
    {First, 0x1000},
    {Second, 0x40},
    {First, 0x100},
    {First, 0x10000},
    {First, 0x1000000},
    {First, 0x100000},
};

// The row summaries' order statistics and counts, from position p on.
const StatCheck RowOrderChecks[] = {
    {Second, 0x80},
    {Second, 0x100},
    {Second, 0x200},
    {Second, 0x400},
    {Second, 0x1},
    {Second, 0x10},
};

// The row summaries' sums, after the order statistics.
const StatCheck RowSumChecks[] = {{Second, 0x1000}, {Second, 0x10000}};

// A position of the check string counts as checked when it holds anything but '0'; positions
// beyond its end are unchecked.
bool isChecked(const QString &checks, int position)
{
    return position < checks.size() && checks.at(position) != QLatin1Char('0');
}

template <std::size_t N>
void applyChecks(CalcRequest &request, const StatCheck (&table)[N], const QString &checks, int first)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!isChecked(checks, first + int(i)))
            continue;
        quint32 &word = table[i].word == First ? request.statisticBits : request.statisticBits2;
        word |= table[i].bit;
    }
}

// The cover method of the indicator values by the weight combo box; other indexes keep presence.
int coverMethodOfWeight(int comboIndex)
{
    switch (comboIndex) {
    case 0: return CoverOrdinal;
    case 1: return CoverSquareRoot;
    case 2: return CoverAsIs;   // the percentage itself
    case 3: return CoverLogShifted;
    default: return CoverPresence;
    }
}

QString dialogText(const lomSettings &settings, const QString &keys, const QString &items = QString())
{
    return settings.lookupText(TextDialog, keys, items);
}

// "<setChecked>" when the flag holds, else nothing.
QString checkedTag(bool on)
{
    return on ? QStringLiteral("<setChecked>") : QString();
}

// The descriptor of the indicator-value dialog or of the row summaries; the latter's
// options show the request's earlier choice.
QString rowStatisticsDescriptor(const lomSettings &settings, const CalcRequest &request, bool indicator)
{
    const QString items = indicator ? QStringLiteral("<icon ZeigerwerteBerechnen>;")
                                          + settings.lookupText(TextMessage, QStringLiteral("txtZwBere"))
                                    : QStringLiteral("<icon ZeilenSummarisch>;")
                                          + settings.lookupText(TextMessage, QStringLiteral("txtEinzelneZl"));
    QString descriptor = dialogText(
        settings, QStringLiteral("IdlgLomStatsTit,dlgLomStatsMean,dlgLomStatsDev,dlgLomStatsSE"), items);
    descriptor += dialogText(settings, indicator ? QStringLiteral("dlgLomStatsGewichtZW,"
                                                                  "dlgLomStatsGewichtCombo,ImnuTransFormel")
                                                 : QStringLiteral("dlgLomStatsGewicht"));
    descriptor += dialogText(settings, QStringLiteral("dlgLomStatsQuant"));
    if (indicator)
        descriptor += dialogText(settings, QStringLiteral("dlgLomStatsZw,dlgLomStatsInvers"));
    else
        descriptor += dialogText(settings, QStringLiteral("dlgLomStatsSum"));
    if (!descriptor.isEmpty() && !indicator) {
        // The "NA" cover bit comes from the data-check options through the routing, not from an
        // earlier choice, so it does not make the request count as one with options chosen.
        const quint32 options = request.optionBits & ~quint32(OptionMissingCoverAsLow);
        QStringList checked;
        if (options == 0)
            checked << QString() << QString() << checkedTag(true) << QString();
        else
            checked << checkedTag(options & OptionSummaryCheck) << checkedTag(options & OptionIgnoreCase)
                    << checkedTag(options & OptionShowResults) << checkedTag(options & OptionScoresField);
        descriptor += dialogText(settings, QStringLiteral("dlgLomStatsOpt"), checked.join(QLatin1Char(';')));
    }
    if (!descriptor.isEmpty())
        descriptor += dialogText(settings, QStringLiteral("dlgLomStatsLegend"));
    return descriptor;
}

// Runs the dialog of the descriptor modally; null when there is none or it was not left by OK.
std::unique_ptr<lomChoice> runStatisticsDialog(const QString &descriptor, lomSettings *settings,
                                               LomBuf *doc, QWidget *parent)
{
    ChoiceRequest choice;
    choice.descriptor = descriptor;
    std::unique_ptr<lomChoice> dialog(
        openChoice(choice, settings, doc, doc ? doc->artDb() : nullptr, nullptr, parent, true));
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return nullptr;
    return dialog;
}

}   // namespace

void LomBufInterface::addVariantGroup(quint32 &word, quint32 base, bool weighted, bool trimmed,
                                      bool keepPlain)
{
    if (!(word & base) || (!weighted && !trimmed))
        return;
    if (weighted && trimmed) {
        word |= 2 * base | 4 * base | 8 * base;
        if (!keepPlain)
            word &= ~(base | 2 * base | 4 * base);
        return;
    }
    word |= weighted ? 2 * base : 4 * base;
    if (!keepPlain)
        word &= ~base;
}

void LomBufInterface::addStatisticVariants(CalcRequest &request, bool weighted, bool trimmed,
                                           bool keepPlain)
{
    for (const quint32 base : {0x1u, 0x10u, 0x1000u, 0x100u, 0x10000u, 0x1000000u, 0x100000u})
        addVariantGroup(request.statisticBits, base, weighted, trimmed, keepPlain);
    for (const quint32 base : {0x1u, 0x1000u, 0x10000u})
        addVariantGroup(request.statisticBits2, base, weighted, trimmed, keepPlain);
}

void LomBufInterface::askColumnStatistics(CalcRequest &request, lomSettings *userSettings, QWidget *parent)
{
    buf->storeRoleMarks(QLatin1Char('k'), RoleData);
    if (!userSettings)
        return;
    const QString items = QStringLiteral("<icon SpaltenSummarisch>;")
                          + userSettings->lookupText(TextMessage, QStringLiteral("txtZlSpaltenweise"));
    const QString descriptor = dialogText(
        *userSettings, QStringLiteral("IdlgLomStatsTit,dlgLomOpMean,dlgLomOpQuant,dlgLomOpSum,dlgLomOpAnzahl"),
        items);
    const std::unique_ptr<lomChoice> dialog = runStatisticsDialog(descriptor, userSettings, buf, parent);
    // Cancel leaves the request exactly as it came, the data role included.
    if (!dialog)
        return;
    request.roleBits |= RoleData;
    request.category = CategorySummary;
    request.operation = OperationPerColumn;
    applyChecks(request, ColumnChecks, dialog->checkString, 0);
}

void LomBufInterface::askRowStatistics(CalcRequest &request, lomSettings *userSettings, QWidget *parent)
{
    const int entryCategory = request.category;
    const bool indicator = entryCategory == CategoryIndicatorValues;
    const bool scores = entryCategory == CategoryEvaluation;
    if (!indicator && !scores)
        buf->storeRoleMarks(QLatin1Char('k'), RoleData);
    if (!userSettings) {
        request.category = CategoryNone;
        return;
    }

    const QString descriptor = rowStatisticsDescriptor(*userSettings, request, indicator);
    if (!indicator && !scores)
        request.roleBits |= RoleData;
    const std::unique_ptr<lomChoice> dialog = runStatisticsDialog(descriptor, userSettings, buf, parent);
    if (!dialog) {
        request.category = CategoryNone;
        return;
    }
    if (request.category == CategoryNone)
        request.category = CategorySummary;
    if (!scores)
        request.operation = OperationByCategory;

    const QString &checks = dialog->checkString;
    applyChecks(request, RowLocationChecks, checks, 0);
    const bool weighted = isChecked(checks, 9);
    const bool trimmed = isChecked(checks, 10);
    const bool keepPlain = isChecked(checks, 11);
    const int p = indicator ? 12 : 13;
    applyChecks(request, RowOrderChecks, checks, p);

    if (indicator) {
        const bool inverse = isChecked(checks, 19);
        if (request.roleBits & RoleStrat)
            request.roleBits |= RoleAskFirst;
        addStatisticVariants(request, weighted, trimmed, keepPlain);
        request.coverMethod = CoverPresence;
        request.operation = OperationWeightedPerColumn;
        request.roleBits |= RoleSpeciesCover | RoleIndicatorValues;
        if (inverse)
            request.roleBits |= RoleInverseWeight | RoleAskFirst;
        if (weighted)
            request.coverMethod = coverMethodOfWeight(dialog->comboIndexes.value(0, -1));
        return;
    }

    applyChecks(request, RowSumChecks, checks, p + 6);
    if (isChecked(checks, p + 8))
        request.roleBits |= RoleStrat;
    if (isChecked(checks, p + 9))
        request.optionBits |= OptionIgnoreCase;
    if (isChecked(checks, p + 10))
        request.optionBits |= OptionShowResults;
    if (isChecked(checks, p + 11))
        request.optionBits |= OptionScoresField;
    if (request.roleBits & RoleStrat)
        request.roleBits |= RoleAskFirst;
    addStatisticVariants(request, weighted, trimmed, keepPlain);
    if (weighted)
        request.roleBits |= RoleAskFirst | RoleWeight;
}

void LomBufInterface::runSort(SortRequest &request, const RlomCell &viewCell, QWidget *parent)
{
    const BusyCursor busy;
    request.coverOption = (checkOptions & CoverNaAllowed) != 0;
    // What was written before is a step of its own: whether the sort moved a line shows in
    // what is recorded from here on.
    takePendingWrites();
    const RlomCell cell = toTableCell(viewCell);
    const bool inHeader = isKopfArea(viewCell.area);
    switch (request.what) {
    case SortNothing:
        break;
    case SortRows:
        if (request.keyKind != SortByResult) {
            buf->sortTable(&request, viewCell.area);
            break;
        }
        if (inHeader) {
            notImplemented(QStringLiteral("nach Resultaten in den Kopfdaten sortieren"), parent);
            request.what = SortNothing;
            break;
        }
        {
            ChoiceRequest choice;
            choice.descriptor = QStringLiteral("<icon Resultatfenster>nach Art-Resultaten sortieren;$---Radio;;")
                                + buf->getResultCaptions(QLatin1Char('a'));
            const std::unique_ptr<lomChoice> dialog(
                openChoice(choice, settings, nullptr, nullptr, nullptr, nullptr, true));
            if (!dialog || dialog->resultFlag != ChoiceOk) {
                request.what = SortNothing;
                break;
            }
            ResultPick pick;
            lomSettings::setResultPick(dialog->radioIndex, pick);
            request.resultOptions.kind = pick.area;
            request.resultOptions.fieldBits = pick.items;
            buf->sortTable(&request, viewCell.area);
        }
        break;
    case SortColumns: {
        // The header row of the cell gives the key when no header row is marked.
        if (inHeader && buf->markedLineCount(QLatin1Char('k')) == 0 && cell.row >= 0)
            buf->markLine(QLatin1Char('k'), cell.row, true);
        // The columns move row by row: a sort that runs out of memory on the way puts the
        // table back as it was.
        const TableBackup backup(*buf);
        buf->sortTable(&request, viewCell.area);
        break;
    }
    default:
        buf->sortTable(&request, viewCell.area);
        break;
    }
    // A sort that left every line in its place (or did not run) changed nothing: the table,
    // its changed state and the steps Undo can take back stay as they were.
    clearUndoIfWritten(UndoBarrier::Sorted);
}
