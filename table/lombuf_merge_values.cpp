// Table document: the merge rules that combine the values of one cell position, and merged labels.
#include "lombuf.h"

#include "covercodes.h"
#include "liststats.h"
#include "lomsettings.h"
#include "numbertext.h"

namespace {

// Whether the rule, at a position of this kind, computes a statistic.
bool isStatistic(int rule, bool numeric)
{
    switch (rule) {
    case RuleMeanOrFirst:
    case RuleMeanOrLast:
    case RuleMeanOrJoin:
        return numeric;
    case RuleFirst:
    case RuleLast:
    case RuleFirstFilled:
    case RuleLastFilled:
    case RuleConcat:
    case RuleJoin:
    case RuleOne:
    case RuleCount:
        return false;
    default:
        return true;
    }
}

// The statistic of the rule over numbers (numeric position) or cover percentages.
double statisticOf(int rule, const QList<double> &values)
{
    switch (rule) {
    case RuleLargest: return listMax(values);
    case RuleSum: return listSum(values);
    case RuleCoverUnion: return listCoverUnion(values);
    case RuleMeanPositive: return listMeanPositive(values);
    case RuleMean:
    case RuleMeanOrFirst:
    case RuleMeanOrLast:
    case RuleMeanOrJoin:
        return listMean(values);
    default: return 0;
    }
}

QString firstFilled(const QStringList &values)
{
    for (const QString &v : values)
        if (!v.isEmpty())
            return v;
    return QString();
}

QString lastFilled(const QStringList &values)
{
    for (auto it = values.crbegin(); it != values.crend(); ++it)
        if (!it->isEmpty())
            return *it;
    return QString();
}

// The n values of one position combined by the rule; no value gives "". Cover entries that
// are no valid code read 0 percent and are added to *invalidCovers when given.
QString combineValues(const QStringList &values, int rule, bool numeric,
                      const MergeRequest &request, int coverKind, int *invalidCovers)
{
    if (values.isEmpty())
        return QString();
    if (isStatistic(rule, numeric)) {
        QList<double> numbers;
        numbers.reserve(values.size());
        for (const QString &v : values) {
            if (numeric) {
                bool ok = false;
                const double x = v.toDouble(&ok);
                if (ok)
                    numbers.append(x);
            } else {
                // An unrecognised code counts as 0 percent.
                bool valid = true;
                numbers.append(coverCodeToPercent(v, coverKind, request.naAllowed, &valid));
                if (!valid && invalidCovers)
                    ++*invalidCovers;
            }
        }
        const double result = statisticOf(rule, numbers);
        return numeric ? formatNumber(result) : percentToCoverCode(result, coverKind);
    }
    switch (rule) {
    case RuleFirst:
    case RuleMeanOrFirst:
        return values.first();
    case RuleLast:
    case RuleMeanOrLast:
        return values.last();
    case RuleFirstFilled: return firstFilled(values);
    case RuleLastFilled: return lastFilled(values);
    case RuleConcat: return values.join(QString());
    case RuleOne: return QStringLiteral("1");
    case RuleCount: return QString::number(values.size());
    default:   // RuleJoin and RuleMeanOrJoin away from numbers
        return values.join(request.separator);
    }
}

}   // namespace

QList<int> LomBuf::markedLines(QChar kind) const
{
    const LomSel *set = lineMarks(kind);
    if (!set)
        return QList<int>();
    return set->marksBelow(kind == QLatin1Char('c') ? columnCount() : lineCount(kind));
}

QString LomBuf::mergeValues(QChar which, const MergeRequest *request, int index) const
{
    if (!request)
        return QString();
    QList<int> lines;
    switch (which.unicode()) {
    case 'k': lines = markedLines(QLatin1Char('k')); break;
    case 'a': lines = markedLines(QLatin1Char('a')); break;
    case 'c':
    case 'd': {
        // Columns count over the first data row of the part the values come from.
        const int width = (which == QLatin1Char('c') ? kopfData : artData).rowSize(0);
        for (int c = 0; c < width; ++c)
            if (colMarks->isMarked(c))
                lines.append(c);
        break;
    }
    default: return QString();
    }
    return mergeValuesOf(which, *request, index, lines);
}

QString LomBuf::mergeValuesOf(QChar which, const MergeRequest &request, int index,
                              const QList<int> &lines, QStringList *scratch, int *invalidCovers) const
{
    QStringList local;
    QStringList &values = scratch ? *scratch : local;
    values.clear();
    // Header values ('k', 'c') keep their empty cells; species values leave out the cells
    // without a cover (empty or 0).
    auto take = [&values](const CellRows &rows, int r, int c, bool keepEmpty) {
        const QString cell = rows.at(r, c);
        if (keepEmpty || holdsCover(cell))
            values.append(cell);
    };
    int rule = request.valueRule;
    bool numeric = false;
    switch (which.unicode()) {
    case 'k':
        for (int r : lines)
            take(kopfData, r, index, true);
        break;
    case 'a':
        for (int r : lines)
            take(artData, r, index, false);
        break;
    case 'c': {
        rule = request.labelRule;
        const QChar type = getRowType(KopfHeadArea, index);
        numeric = type == QLatin1Char('F') || type == QLatin1Char('I');
        for (int c : lines)
            take(kopfData, index, c, true);
        break;
    }
    case 'd':
        for (int c : lines)
            take(artData, index, c, false);
        break;
    default: return QString();
    }
    if (values.isEmpty())
        return QString();
    const int coverKind = programSettings ? programSettings->deckCode : CoverCodeKind::BrBl;
    return combineValues(values, rule, numeric, request, coverKind, invalidCovers);
}

QString LomBuf::joinMergedLabels(const QStringList &labels, const MergeRequest *request) const
{
    if (labels.isEmpty() || !request)
        return QString();
    if (request->labelRule == RuleLast)
        return labels.last();
    if (request->labelRule == RuleJoin)
        return labels.join(request->separator);
    return labels.first();
}
