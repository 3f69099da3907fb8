// The modeless window that shows the lines of a similarity matrix.
#pragma once

#include <QStringList>

class QDialog;
class QWidget;

// Opens a modeless window "Ähnlichkeiten" (700 x 500) showing TAB-separated lines, the first
// heading the columns, rows numbered; it deletes itself when closed.
QDialog *openSimilarityWindow(const QStringList &lines, QWidget *parent);
