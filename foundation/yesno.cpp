// Word lists of yes, no, unsure and unknown answers and the reading of truth codes.
#include "yesno.h"

#include "textfunctions.h"

#include <algorithm>
#include <iterator>

namespace {

// The lists are short: a look along one is as quick as a hash table and takes no memory.
const QLatin1String TrueWords[] = {QLatin1String("T"), QLatin1String("TRUE"), QLatin1String("J"),
                                   QLatin1String("JA"), QLatin1String("Y"), QLatin1String("YES"),
                                   QLatin1String("OUI"), QLatin1String("SI"), QLatin1String("VERO")};
// Entries here and in the other lists must be upper case: the text is upper-cased first and the
// comparison minds case, so a lower-case entry would match nothing.
const QLatin1String FalseWords[] = {QLatin1String("F"), QLatin1String("FALSE"), QLatin1String("N"),
                                    QLatin1String("NEIN"), QLatin1String("NO"), QLatin1String("NON")};
const QLatin1String UnsureWords[] = {QLatin1String("U"), QLatin1String("I"), QLatin1String("UN"),
                                     QLatin1String("IN"), QLatin1String("UNSICHER"), QLatin1String("UNSURE"),
                                     QLatin1String("INCERTAIN"), QLatin1String("INSICURO"), QLatin1String("INCERTUM")};
const QLatin1String UnknownWords[] = {QLatin1String("-"), QLatin1String("?"), QLatin1String("NA"),
                                      QLatin1String("ND"), QLatin1String("IG"), QLatin1String("UNBEKANNT"),
                                      QLatin1String("UNKNOWN"), QLatin1String("INCONNU"), QLatin1String("IGNOTO"),
                                      QLatin1String("IGNOTUM")};

// N is deduced from the list passed in, so a list can grow without a count to keep in step.
template <std::size_t N>
bool among(const QString &word, const QLatin1String (&words)[N])
{
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Only blanks are cut; tabs and other white space stay and make the text no word.
QString normalised(const QString &text)
{
    // " Ja " becomes "JA"; a text of blanks alone becomes empty, which is in no list.
    return trimLeadingBlanks(chopTrailing(text, QLatin1Char(' '))).toUpper();
}

}   // namespace

bool isTrueWord(QString text)
{
    return among(normalised(text), TrueWords);
}

bool isFalseWord(QString text)
{
    return among(normalised(text), FalseWords);
}

bool isUnsureWord(QString text)
{
    return among(normalised(text), UnsureWords);
}

bool isUnknownWord(QString text)
{
    return among(normalised(text), UnknownWords);
}

int parseTruth(const QString &text, bool unsureAllowed, bool *ok)
{
    const QString word = normalised(text);
    int code = TruthNone;
    // No word stands in two lists, so the order of these tests does not matter now. A word added
    // to a second list would get the code of the first match here, while both single-word tests
    // would accept it.
    if (among(word, TrueWords))
        code = TruthTrue;
    else if (among(word, UnsureWords))
        code = unsureAllowed ? TruthUnsure : TruthNone;
    else if (among(word, FalseWords))
        code = TruthFalse;
    else if (among(word, UnknownWords))
        code = TruthUnknown;
    // Unknown counts as read: "?" gives 0 with `ok` true, while "U" with unsure answers not
    // allowed gives -1 with `ok` false.
    if (ok)
        *ok = code != TruthNone;
    return code;
}

QBitArray boolsFromTexts(const QStringList &texts)
{
    // The bits start cleared, so false, unsure, unknown and unreadable texts all end as 0: "ja",
    // "?", "no" give 1, 0, 0.
    QBitArray bits(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (isTrueWord(texts.at(i)))
            bits.setBit(i);
    return bits;
}
