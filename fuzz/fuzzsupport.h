// What the fuzz checks share: a scratch folder in memory, a seam that answers nothing, the options of an input and its mutations.
#pragma once

#include "interaction.h"

#include <QByteArray>
#include <QString>

#include <random>

// A folder for the files of the checks, kept for the whole run; in memory where the
// system offers it, so that the syncs of the writers cost nothing.
QString scratchFolder();
// Writes the bytes to a file of that name in the scratch folder and answers its path
// (empty when it could not be written).
QString writeScratchFile(const QString &name, const QByteArray &bytes);

// Answers every message with OK and every question, choice and dialog as cancelled;
// counts the messages. Installed for its lifetime.
class QuietInteraction : public Interaction {
public:
    QuietInteraction();
    ~QuietInteraction() override;
    QuietInteraction(const QuietInteraction &) = delete;
    QuietInteraction &operator=(const QuietInteraction &) = delete;

    int messages = 0;
    QStringList filesToChoose;   // the answer of the next file dialog (then none)

    int messageBox(const MessageBoxRequest &request) override;
    bool inputText(const TextInputRequest &, QString &) override { return false; }
    QStringList chooseFiles(const FileDialogRequest &) override;
    QColor chooseColor(const QColor &, const QString &, QWidget *) override { return {}; }
    bool chooseFont(QFont &, const QString &, QWidget *) override { return false; }
    int execDialog(QDialog &, const QString &) override { return 0; }
    void setBusy(bool) override {}
    bool isBusy() override { return false; }
    Qt::KeyboardModifiers keyboardModifiers() override { return Qt::NoModifier; }

protected:
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *settings, QWidget *parent) override;

private:
    Interaction *before = nullptr;
};

// The options of one input, taken from its first bytes one after another, so that each
// input runs one cheap combination and the fuzzer reaches every combination by changing
// those bytes.
class InputOptions {
public:
    explicit InputOptions(const QByteArray &input);
    // The next choice, 0 to count - 1.
    int pick(int count);

private:
    quint64 bits = 0;
};

// A changed copy of the bytes: a few bytes replaced, inserted or removed, preferring the
// bytes that matter to the readers (delimiters, line ends, quotes, NUL, UTF-8 starts).
QByteArray mutateInput(QByteArray bytes, std::mt19937 &random);
