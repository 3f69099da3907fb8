// The real side of the interaction seam: Qt's dialogs, cursor and keyboard state.
#pragma once

#include "interaction.h"

// Every question but the choice, which needs the choice dialog engine: the program's
// interaction (ProgramInteraction, dialogs/) adds it.
class QtInteraction : public Interaction {
public:
    int messageBox(const MessageBoxRequest &request) override;
    bool inputText(const TextInputRequest &request, QString &text) override;
    QStringList chooseFiles(const FileDialogRequest &request) override;
    QColor chooseColor(const QColor &initial, const QString &title, QWidget *parent) override;
    bool chooseFont(QFont &font, const QString &title, QWidget *parent) override;
    int execDialog(QDialog &dialog, const QString &name) override;
    void setBusy(bool busy) override;
    bool isBusy() override;
    Qt::KeyboardModifiers keyboardModifiers() override;
};
