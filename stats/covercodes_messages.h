// Message boxes of the cover codes and the formula calculator, until the shared helpers exist.
#pragma once

#include <QString>

class QWidget;

namespace coverMessages {

// A modal OK box with the text and the window title, kept on top.
void showMessage(const QString &text, const QString &title, QWidget *parent = nullptr);
// The notice "Noch nicht implementiert: " followed by the name, without a window title.
void notImplemented(const QString &name, QWidget *parent = nullptr);

}  // namespace coverMessages
