// The request a caller hands to the choice dialog engine and the answers a closed dialog holds.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class LomSel;

// Number of item-list and preselection slots of a request.
constexpr int ChoiceListSlots = 8;

// What a caller fills before `openChoice`. The record owns none of the objects its
// pointers name; they must outlive the dialog's use (the name pointers outlive the dialog).
struct ChoiceRequest {
    QString descriptor;                                 // empty: no dialog
    const QMap<QString, QString> *valueMap = nullptr;   // copied into the dialog
    QStringList *names = nullptr;                       // names for ButLab entries
    QStringList *nameSelections = nullptr;              // "0"/"1" per name, one per ButLab
    QList<int> *usedNameIndexes = nullptr;
    // clang-format off
    const QList<int> *firstListIds = nullptr;           // id-marked rows of list 0
    std::array<const LomSel *, ChoiceListSlots> preselections{};   // list i starts with these rows selected
    QString selectAllIfEmpty = QStringLiteral("00000000");  // char i != '0': select all when preselection i marks nothing
    bool returnAllItems = false;                        // fill `listItems` with list 0's items on OK
    // clang-format on
    std::array<const QStringList *, ChoiceListSlots> itemLists{};   // items of list i
};

// How a choice dialog was closed (ChoiceResult::resultFlag).
enum ChoiceResultFlag : int {
    ChoiceOk = 0,
    ChoiceCancelled = 1,
    ChoiceQuit = 2
};

// The answers of a closed choice dialog (see lomChoice for when each is set).
struct ChoiceResult {
    int resultFlag = ChoiceCancelled;   // ChoiceOk; ChoiceCancelled; a quit button: either other
    int radioIndex = -1;                // checked radio counted over all groups; -1 none
    QString checkString;                // per check box "2" checked, "1" partly, "0" unchecked
    QString listRows;                   // current row of each list, joined by ","
    QString listSelection;              // per list one "1"/"0" per item; lists joined by ","
    QString listIds;                    // per list its id rows joined by " "; lists joined by ","
    QString butLabTexts;                // value-label texts joined by ";"
    QString editValue;                  // value edited by a value sub-dialog
    QString editDefault;                // its default
    QStringList comboTexts;
    QStringList listItems;   // all items of list 0, only with `returnAllItems`
    QStringList lineTexts;
    QList<int> comboIndexes;
};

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

// The index chosen in combo `combo`; -1 when the dialog has no such combo.
inline int comboIndex(const ChoiceResult &answers, int combo)
{
    return combo < answers.comboIndexes.size() ? answers.comboIndexes.at(combo) : -1;
}
