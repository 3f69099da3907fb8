// The cover transformation: reading an entry by its kind, transforming it, writing it back.
#include "covertransform.h"

#include <cmath>

#include "covercodes.h"
#include "covercodes_detail.h"
#include "numbertext.h"

using namespace coverDetail;

namespace {

constexpr double PresenceLimit = 1e-10;

// True when the text upper-cased is "NA". Only ASCII letters upper-case to N or A.
bool isNaAnyCase(QStringView text)
{
    return text.size() == 2 && (text[0] == QLatin1Char('N') || text[0] == QLatin1Char('n'))
           && (text[1] == QLatin1Char('A') || text[1] == QLatin1Char('a'));
}

// The trimmed entry as a QString; the entry itself (shared, no copy) when nothing was cut.
QString trimmedText(const QString &entry, QStringView trimmed)
{
    return trimmed.size() == entry.size() ? entry : trimmed.toString();
}

}   // namespace

CoverValue transformCover(const CoverTransform &transform, const QString &entry,
                          bool naAllowed, bool makeText, bool *ok)
{
    CoverValue result;
    bool valid = true;
    const QStringView code = trimBlanks(entry);
    // A 0 is an absent species as much as an empty cell: no value under any method, no text.
    if (code.isEmpty() || isZeroNumber(code)) {
        if (ok)
            *ok = true;
        return result;
    }

    const int method = transform.method;
    const int inputKind = transform.inputKind;
    double value = 0;
    const CodedScale *scale = nullptr;
    if (inputKind == CoverCodeKind::Text) {
        // A text is present; the presence method is done with that.
        value = method == 1 ? 1 : transformValue(method, 1);
        if (method == 2)
            value = codeValue(code, inputKind, naAllowed, true, valid);
    } else if (inputKind == CoverCodeKind::Num) {
        if (!readNumber(code, value))
            value = 0;   // a plain number column counts words as 0 without complaint
        value = method == 2 ? codeValue(code, inputKind, naAllowed, true, valid)
                            : transformValue(method, value);
    } else if (naAllowed && isNaText(code)) {
        value = method == 2 ? 0.01 : transformValue(method, 0.01);   // "NA" as a trace
    } else if ((scale = codedScale(inputKind)) != nullptr) {
        // The common case: a class code, each class's transformed value kept ready.
        const int c = classOfCode(*scale, code);
        if (c >= 0) {
            value = scale->byMethod[method >= 0 && method < TabledMethods ? method : 0][c];
        } else {
            valid = false;   // an invalid code reads as 0, which is then transformed
            value = method == 2 ? 0 : transformValue(method, 0);
        }
    } else {
        // Percent (and kinds out of range): the entry is a number.
        valid = readNumber(code, value);
        if (!valid)
            value = 0;
        value = method != 2 ? transformValue(method, value) : (valid ? std::sqrt(value) : 0);
    }
    result.value = value;

    if (makeText) {
        const int out = transform.outputKind;
        if (naAllowed && isNaAnyCase(code))
            result.text = QStringLiteral("NA");
        else if (out == CoverCodeKind::BrBl || out == CoverCodeKind::BrBlExt
                 || out == CoverCodeKind::Log1234)
            result.text = percentToCoverCode(value, out);
        else if (out == CoverCodeKind::Percent || out == CoverCodeKind::Num)
            result.text = value > PresenceLimit ? formatNumber(value) : QString();
        else
            result.text = trimmedText(entry, code);
    }
    if (ok)
        *ok = valid;
    return result;
}

QString normalizeCoverCode(int kind, const QString &entry, bool naAllowed, bool *ok)
{
    if (entry.isEmpty())
        return QString();
    // A typed 0 stands for absence and stays a 0, so that a table read from R goes back
    // to R as it came.
    if (isZeroNumber(trimBlanks(entry))) {
        if (ok)
            *ok = true;
        return QStringLiteral("0");
    }
    CoverTransform transform;
    transform.method = 0;
    transform.inputKind = kind;
    transform.outputKind = kind;
    return transformCover(transform, entry, naAllowed, true, ok).text;
}
