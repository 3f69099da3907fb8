// Running the statistics engine on the collected data and placing its results in the table.
#pragma once

#include <QChar>
#include <QStringList>
#include <QtGlobal>

class LomBuf;
class QWidget;
class lomMatrix;
class lomDataframe;
struct CalcRequest;
struct NumberFormat;

// Option bits of CalcRequest::optionBits that decide where results go.
enum CalcResultOption : quint32 {
    OptionShowResults = 0x800,    // show the result matrix or lines in a result list
    OptionScoresField = 0x1000,   // write the results into the Scores field of the rows
};

// Whether the request asks for something to show or place; a regression or ordination with
// none of its results ticked says so and answers false, so that nothing is computed.
bool resultChosen(const CalcRequest &request, QWidget *parent);
// Runs the request on the engine's data and brings the results back as new header rows,
// row-result texts or a modal result list, by operation and category. True when rows or
// row results were added; false otherwise and after a refused calculation (whose reason,
// or a default one, is shown).
bool runCalculation(LomBuf &doc, CalcRequest &request, QWidget *parent);

// Each row of the matrix as a new 'F' header row at the end of the header part, labelled by
// the row's name, its values written into the table columns of the matrix's column tags.
void appendMatrixRows(LomBuf &doc, const lomMatrix &matrix, const NumberFormat &format);
// Each row of the text table as a new 'T' header row at the end of the header part.
void appendFrameRows(LomBuf &doc, const lomDataframe &frame);

// The "Scores" field of header rows ('k', caption "Factor scores") or species rows (other
// kinds, "Species scores"): each row that the data provision collected (numeric header rows of
// role set 1, species rows of role set 4) gets the next matrix row as "name value" pairs; the
// other rows (and a collected row without a matrix row) get "".
void writeScoreResults(LomBuf &doc, QChar kind, const lomMatrix &matrix, const NumberFormat &format);

// The texts written into the Scores field from result lines: line 0 gives the captions,
// every further line one text "label_caption value" per value, blanks and '_' of label and
// caption turned into dots.
QStringList scoreTextsOfLines(const QStringList &lines);

// Shows the lines (first line heading) in a modal result-table window with the title, rows
// numbered (-1) or labelled by their first field (0); its save dialogs start in `folder`.
void showResultLines(const QStringList &lines, int rowLabelColumn, const QString &title,
                     QWidget *parent, const QString &folder = QString());
// Shows the matrix as a modal result list with the title, values written in the format.
void showResultMatrix(const lomMatrix &matrix, const NumberFormat &format, const QString &title,
                      QWidget *parent, const QString &folder = QString());
// The title of the result window of a calculation: what was computed and the table's name.
QString calculationTitle(const LomBuf &doc, const CalcRequest &request);
