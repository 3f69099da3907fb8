// Yes/no words in several languages and their truth codes.
#pragma once

#include <QBitArray>
#include <QString>
#include <QStringList>

// Whether the text, without leading and trailing blanks and upper-cased, is one of the
// true, false, unsure or unknown words.
bool isTrueWord(QString text);
bool isFalseWord(QString text);
bool isUnsureWord(QString text);
bool isUnknownWord(QString text);

// Truth codes of parseTruth.
enum TruthCode : int {
    TruthNone = -1,     // no yes/no word
    TruthUnknown = 0,   // the answer is known to be missing
    TruthFalse = 1,
    TruthUnsure = 2,
    TruthTrue = 3,
};

// 3 true, 2 unsure (only when allowed), 1 false, 0 unknown; -1 with `ok` cleared for
// anything else, including an unsure word when unsure answers are not allowed.
int parseTruth(const QString &text, bool unsureAllowed, bool *ok = nullptr);
// One bit per text, set for the true words.
QBitArray boolsFromTexts(const QStringList &texts);
