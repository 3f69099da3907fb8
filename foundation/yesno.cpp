// Word lists of yes, no, unsure and unknown answers and the reading of truth codes.
#include "yesno.h"

#include <QSet>

#include "textfunctions.h"

namespace {

const QSet<QString> &trueWords()
{
    static const QSet<QString> words{"T", "TRUE", "J", "JA", "Y", "YES", "OUI", "SI", "VERO"};
    return words;
}

const QSet<QString> &falseWords()
{
    static const QSet<QString> words{"F", "FALSE", "N", "NEIN", "NO", "NON"};
    return words;
}

const QSet<QString> &unsureWords()
{
    static const QSet<QString> words{"U", "I", "UN", "IN", "UNSICHER",
                                     "UNSURE", "INCERTAIN", "INSICURO", "INCERTUM"};
    return words;
}

const QSet<QString> &unknownWords()
{
    static const QSet<QString> words{"-", "?", "NA", "ND", "IG",
                                     "UNBEKANNT", "UNKNOWN", "INCONNU", "IGNOTO", "IGNOTUM"};
    return words;
}

// Only blanks are cut; tabs and other white space stay and make the text no word.
QString normalised(const QString &text)
{
    return trimLeadingBlanks(chopTrailing(text, QLatin1Char(' '))).toUpper();
}

}   // namespace

bool isTrueWord(QString text)
{
    return trueWords().contains(normalised(text));
}

bool isFalseWord(QString text)
{
    return falseWords().contains(normalised(text));
}

bool isUnsureWord(QString text)
{
    return unsureWords().contains(normalised(text));
}

bool isUnknownWord(QString text)
{
    return unknownWords().contains(normalised(text));
}

int parseTruth(const QString &text, bool unsureAllowed, bool *ok)
{
    const QString word = normalised(text);
    int code = TruthNone;
    if (trueWords().contains(word))
        code = TruthTrue;
    else if (unsureWords().contains(word))
        code = unsureAllowed ? TruthUnsure : TruthNone;
    else if (falseWords().contains(word))
        code = TruthFalse;
    else if (unknownWords().contains(word))
        code = TruthUnknown;
    if (ok)
        *ok = code != TruthNone;
    return code;
}

QBitArray boolsFromTexts(const QStringList &texts)
{
    QBitArray bits(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (isTrueWord(texts.at(i)))
            bits.setBit(i);
    return bits;
}
