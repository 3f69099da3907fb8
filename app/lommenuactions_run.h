// The shared run of a command dialog: descriptor from catalogue keys, modal dialog, answers after OK.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>

#include <QString>

#include "choicerequest.h"

class QWidget;
class lomSettings;

// Looks up the keys as the request's descriptor (the ";"-separated insert and replace
// items fill the texts' "<insert>" and "<replace>" markers in turn) and runs the dialog
// modally; the answers after OK, nothing after Cancel or when a key is missing.
std::optional<ChoiceResult> runCommandDialog(ChoiceRequest &request, const QString &keys,
                                             lomSettings *settings, QWidget *parent,
                                             const QString &insertItems = QString(),
                                             const QString &replaceItems = QString());
// runRadioDialog's answer when the dialog was cancelled.
constexpr int RadioCancelled = -2;
// The radio answer of the catalogue dialog of the keys, or RadioCancelled.
inline int runRadioDialog(const QString &keys, lomSettings *settings, QWidget *parent)
{
    ChoiceRequest request;
    const auto answers = runCommandDialog(request, keys, settings, parent);
    return answers ? answers->radioIndex : RadioCancelled;
}
// Runs the request's own descriptor modally, as runCommandDialog does with a looked-up one.
std::optional<ChoiceResult> runChoiceDialog(ChoiceRequest &request, lomSettings *settings,
                                            QWidget *parent);

// The answer at `index` of a positional answer text: a check character counts as set
// when it is there and not '0', so that a dialog with fewer boxes reads as unset.
inline bool checkSet(const QString &checkString, int index)
{
    return index < checkString.size() && checkString.at(index) != QLatin1Char('0');
}

// The bits of the check boxes from `first` on, one bit per box in order.
inline int checkBits(const ChoiceResult &answers, int first, std::initializer_list<int> bits)
{
    int result = 0;
    int box = first;
    for (int bit : bits)
        if (checkSet(answers.checkString, box++))
            result |= bit;
    return result;
}

// The code that a table gives for a positional answer (a radio or combo index); `other`
// for an index outside the table, a cancelled answer (-1) included.
template <std::size_t N>
int answerCode(const int (&table)[N], int index, int other)
{
    return index >= 0 && index < int(N) ? table[index] : other;
}
