// Five small question dialogs that callers use as plain functions (the choice among found
// taxa is the species database's: chooseFoundTaxon in lomartdbmodel.h).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What confirmReplace was answered (ReplaceAnswer::code).
enum ReplaceCode : int {
    ReplaceCancelled = 1,
    ReplaceYes = 2,
    ReplaceNo = 3
};

// Answer of confirmReplace: the code (ReplaceCancelled also when no dialog ran) and
// whether all further finds are to be replaced.
struct ReplaceAnswer {
    int code = ReplaceCancelled;
    bool replaceAll = false;
};

// The names the user selected, in list order; kind lomArtDbModel::RankGenus asks for genera,
// others for families.
QStringList chooseTaxaToMark(int kind, const QStringList &names, QWidget *parent);
// Asks whether `found` is to be replaced by `replacement`; `replaceAll` is the preset of
// the "Alle ersetzen" box and the answer when the dialog is cancelled.
ReplaceAnswer confirmReplace(const QString &found, const QString &replacement, bool replaceAll);
// The formula as edited in the formula editor; empty when cancelled.
QString editFormula(const QString &formula);
// Position, TAB and the text to insert; empty when cancelled.
QString askInsertText();
// Position, TAB and the number of characters to delete; empty when cancelled.
QString askDeleteText();
