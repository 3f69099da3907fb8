// Files and scripted answers for the tests of reading and writing table files.
#pragma once

#include "filerequest.h"
#include "fileprompts.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

// A temporary folder that holds the files of one test.
class FileFolder {
public:
    // Writes the bytes to a file of that name and answers its path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir;
};

// A request as the open and save commands build it.
inline FileRequest tableRequest(const QString &name, int mode = 3,
                                const QString &delimiter = QStringLiteral("\t"),
                                const QString &qualifier = QString(), int encoding = 0)
{
    FileRequest req;
    req.name = name;
    req.delimiter = delimiter;
    req.qualifier = qualifier;
    req.encoding = encoding;
    req.mode = mode;
    return req;
}

// Settings with the shipped text catalogue, for the old-form question.
inline lomSettings &catalogueSettings()
{
    static lomSettings settings;
    if (settings.dialogTexts.isEmpty()) {
        settings.appDir = programDir();
        settings.loadTexts();
    }
    return settings;
}

// Scripts the answer to the old-form question: choice 0 or 1 checks that radio button and
// presses OK, -1 presses Cancel. The dialog must offer the two choices, the first preset.
inline void answerOldForm(ScriptedSeam &seam, int choice)
{
    seam.answerDialog([choice](QDialog &dialog) {
        auto &choiceDialog = dynamic_cast<lomChoice &>(dialog);
        const QList<ChoiceEntry> &radios = choiceDialog.entries(RadioKind);
        EXPECT_EQ(radios.size(), 2);
        if (radios.size() == 2) {
            EXPECT_TRUE(radios.at(0).widget->property("checked").toBool());
            if (choice >= 0)
                radios.at(choice).widget->setProperty("checked", true);
        }
        (choice >= 0 ? choiceDialog.okButton() : choiceDialog.cancelButton())->click();
        return choiceDialog.result();
    });
}
