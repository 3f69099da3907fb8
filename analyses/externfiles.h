// The exchange files for the external statistics program: command file, numbered data files, start script.
#pragma once

#include "externcatalogue.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class LomBuf;
class lomSettings;

// The path of an exchange file: the program folder, "/RData/" and the name.
QString externDataPath(const lomSettings *settings, const QString &name);
// "LomDat" + n + ".$sp".
QString externDataFileName(int n);

// What writing exchange files met, for the command to tell: the reason they were not written
// (empty when they were) and, in the order of the files, the number of invalid cover entries
// of each species file that held any.
struct ExchangeReport {
    QString problem;
    QList<int> invalidCovers;
    bool written() const { return problem.isEmpty(); }
};

// Writes the command file and one data file per parameter of the catalogue row's call,
// numbered from 1 in the order of the pairs, as one set: when any could not be written, none
// of the files was changed and the report says why.
ExchangeReport writeExternFiles(LomBuf &doc, quint32 checkOptions, const QStringList &row, ExternCallValues values);

// The text of one data file by parameter kind; no text when there is nothing to write.
// "Vektor": "nr;label", then "c;text" per column; nothing for headerRow < 0.
std::optional<QString> externVectorText(const LomBuf &doc, int headerRow);
// 'k' header rows, 'a' species rows (cover percentages; the invalid cover entries are added
// to *invalidCount when given), 'g' the group label of the chosen header rows; one line per
// column. Nothing for an empty selection.
std::optional<QString> externMatrixText(const LomBuf &doc, quint32 checkOptions, QChar what, const QString &selection,
                                        int *invalidCount = nullptr);
// "Wert" and the chosen index.
QString externChoiceText(int index);
// "Wert" and the number with six significant digits.
QString externValueText(double x);
// "L0;L1;..." and the text's comma-separated items joined by ';'.
QString externListText(const QString &text);

// The writers of one data file numbered n from the texts above; each report says why the
// file could not be written, and is written() also when there was nothing to write.
ExchangeReport writeExternVector(const LomBuf &doc, int headerRow, int n);
ExchangeReport writeExternMatrix(const LomBuf &doc, quint32 checkOptions, QChar what, const QString &selection, int n);
ExchangeReport writeExternChoice(const LomBuf &doc, int index, int n);
ExchangeReport writeExternValue(const LomBuf &doc, double x, int n);
ExchangeReport writeExternList(const LomBuf &doc, const QString &text, int n);

// Lines the start-script template needs at least: the script replaces lines 2 and 4.
constexpr int StartScriptTemplateLines = 4;
// The start script made from the template's lines: line 2 assigns the program's code
// folder "RCode" to sourcedir, line 4 its exchange folder "RData" to workdir, each path as
// an R string literal; lines joined by line feeds. Empty for a template of fewer lines.
QString startScriptText(QStringList templateLines, const QString &appDir);
// Writes "/RCode/startLomarix.R" from "/RCode/startLomarix.txt" and tells the user where;
// a template of fewer than four lines is reported as not found. True when written.
bool writeStartScript(const lomSettings &settings);
