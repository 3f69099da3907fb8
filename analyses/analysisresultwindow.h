// The modal window in which the calculations and species analyses show their result lines.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Shows TAB-separated lines as a table titled `title`, the first line heading the columns,
// modal until the user closes it. rowLabelColumn -1 numbers the rows; 0 lets the first field
// of each line label its row. Its save dialogs start in `folder`; `name` identifies the
// window to the interaction seam (empty: its title).
void showResultWindow(const QStringList &lines, int rowLabelColumn, const QString &title, QWidget *parent,
                      const QString &folder, const QString &name);

// showResultWindow for the species analyses, named AnalysisResultDialogName.
void showAnalysisResult(const QStringList &lines, int rowLabelColumn, const QString &title,
                        QWidget *parent, const QString &folder = QString());

// The name under which the window is run through the interaction seam.
inline const QString AnalysisResultDialogName = QStringLiteral("analysisResult");
