// What the fuzz checks share: a scratch folder in memory and a seam that answers nothing.
#pragma once

#include "interaction.h"

#include <QString>

// A folder for the files of the checks, kept for the whole run; in memory where the
// system offers it, so that the syncs of the writers cost nothing.
QString scratchFolder();

// Answers every message with OK and every question, choice and dialog as cancelled;
// counts the messages.
class QuietInteraction : public Interaction {
public:
    int messages = 0;
    int messageBox(const MessageBoxRequest &request) override;
    bool inputText(const TextInputRequest &, QString &) override { return false; }
    QStringList chooseFiles(const FileDialogRequest &) override { return {}; }
    QColor chooseColor(const QColor &, const QString &, QWidget *) override { return {}; }
    bool chooseFont(QFont &, const QString &, QWidget *) override { return false; }
    int execDialog(QDialog &, const QString &) override { return 0; }
    void setBusy(bool) override {}
    bool isBusy() override { return false; }
    Qt::KeyboardModifiers keyboardModifiers() override { return Qt::NoModifier; }
};

// Installs the seam for the lifetime of the object.
class SeamInstalled {
public:
    explicit SeamInstalled(Interaction &seam) { setInteraction(&seam); }
    ~SeamInstalled() { setInteraction(nullptr); }
    SeamInstalled(const SeamInstalled &) = delete;
    SeamInstalled &operator=(const SeamInstalled &) = delete;
};
