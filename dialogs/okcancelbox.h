// The OK/Cancel group box shared by the choice dialog, the result-table window and the tree.
#pragma once

#include <QString>

class QGroupBox;
class QPushButton;

// An untitled group box holding OK then Cancel side by side. "$bold$" in the OK text makes
// OK bold; empty texts read "OK" and "Cancel"; a Cancel text of "$HIDE$" hides Cancel.
QGroupBox *createOkCancelBox(QPushButton *ok, QPushButton *cancel, QString okText,
                             const QString &cancelText);
