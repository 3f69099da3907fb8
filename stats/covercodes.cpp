// Cover-code conversions: class look-up, percentage to code, code to percentage and class number.
#include "covercodes.h"

#include <cmath>

#include "covercodes_detail.h"
#include "numbertext.h"
#include "sharedconstants_statistics.h"

namespace coverDetail {

namespace {

CodedScale makeScale(const QStringList &codes, const QList<double> &means,
                     const QList<double> &bounds)
{
    CodedScale scale;
    const qsizetype count = qMin(qMin(codes.size(), means.size()), bounds.size());
    scale.count = int(qMin(count, qsizetype(CodedScale::MaxClasses)));
    scale.means = means.constData();
    scale.bounds = bounds.constData();
    scale.codes = codes.constData();
    for (int c = 0; c < scale.count; ++c) {
        scale.keys[c] = packCode(codes.at(c));
        const int slot = pairIndex(codes.at(c));
        if (slot >= 0 && scale.byPair[slot] == 0)
            scale.byPair[slot] = qint8(c + 1);
        for (int m = 0; m < TabledMethods; ++m)
            scale.byMethod[m][c] = m == 2 ? double(c + 1) : transformValue(m, scale.means[c]);
    }
    return scale;
}

struct Scales {
    CodedScale brBl = makeScale(SharedConstants::CodesBrBl, SharedConstants::MeansBrBl,
                                SharedConstants::BoundsBrBl);
    CodedScale brBlExt = makeScale(SharedConstants::CodesBrBlExt, SharedConstants::MeansBrBlExt,
                                   SharedConstants::BoundsBrBlExt);
    CodedScale log1234 = makeScale(SharedConstants::CodesLog1234, SharedConstants::MeansLog1234,
                                   SharedConstants::BoundsLog1234);
};

// True when the text holds an ASCII letter other than e or E: the toolkit would read
// it, if at all, only as an infinity or NaN, which readNumber rejects anyway. Saves the
// full conversion for words.
bool holdsLetterOutsideNumbers(QStringView text)
{
    for (QChar ch : text) {
        const char16_t c = char16_t(ch.unicode() | 0x20);   // ASCII letters folded to lower case
        if (c >= u'a' && c <= u'z' && c != u'e')
            return true;
    }
    return false;
}

}   // namespace

const CodedScale *codedScale(int kind)
{
    static const Scales scales;   // built on first use, after the constant lists
    switch (kind) {
    case CoverCodeKind::BrBl:
        return &scales.brBl;
    case CoverCodeKind::BrBlExt:
        return &scales.brBlExt;
    case CoverCodeKind::Log1234:
        return &scales.log1234;
    default:
        return nullptr;
    }
}

QString codeOfPercent(const CodedScale &scale, double percent)
{
    // The last class whose lower bound is at or below the value; a bound opens its class.
    int found = -1;
    for (int i = 0; i < scale.count && scale.bounds[i] <= percent; ++i)
        found = i;
    return found < 0 ? QString() : scale.codes[found];
}

double transformValue(int method, double value)
{
    switch (method) {
    case 1:
        return value > 1e-10 ? 1 : value;   // presence; absent values are kept as they are
    case 3:
        return std::sqrt(value);
    case 7:
        return std::log10(value);
    case 8:
        return 2.5 * std::log10(value + 10);
    default:
        return value;   // 0, and the ordinal (2), which reads the code afresh
    }
}

double codeValue(QStringView code, int kind, bool naAllowed, bool ordinal, bool &ok)
{
    ok = true;
    if (naAllowed && isNaText(code))
        return 0.01;
    if (const CodedScale *scale = codedScale(kind)) {
        const int c = classOfCode(*scale, code);
        if (c < 0) {
            ok = false;
            return 0;
        }
        return ordinal ? double(c + 1) : scale->means[c];
    }
    double number = 0;
    if (!readNumber(code, number)) {
        ok = false;
        return 0;
    }
    return ordinal ? std::sqrt(number) : number;
}

bool readNumberSlow(QStringView text, double &value)
{
    if (holdsLetterOutsideNumbers(text))
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    // "inf" and "nan" read as numbers in the toolkit; as a cover or a cell value they
    // would poison every sum they enter, so they count as unreadable.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

}   // namespace coverDetail

using namespace coverDetail;

QString percentToCoverCode(double percent, int kind)
{
    if (!(percent > 1e-10))
        return QString();
    if (const CodedScale *scale = codedScale(kind))
        return codeOfPercent(*scale, percent);
    return formatNumber(percent);
}

bool holdsCoverByNumber(QStringView cell)
{
    const QStringView entry = trimBlanks(cell);
    return !entry.isEmpty() && !isZeroNumber(entry);
}

double coverCodeToPercent(const QString &code, int kind, bool naAllowed, bool *ok)
{
    bool valid = true;
    const double value = holdsCover(code) ? codeValue(code, kind, naAllowed, false, valid) : 0;
    if (ok)
        *ok = valid;
    return value;
}

double coverCodeToOrdinal(const QString &code, int kind, bool naAllowed, bool *ok)
{
    bool valid = true;
    const double value = holdsCover(code) ? codeValue(code, kind, naAllowed, true, valid) : 0;
    if (ok)
        *ok = valid;
    return value;
}
