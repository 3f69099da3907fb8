// The request a caller hands to the choice dialog engine and the answers a closed dialog holds.
#pragma once

#include <array>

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
