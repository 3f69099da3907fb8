// A command layer whose program folder is a test folder, for the commands that read and write table files.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "../table/tablefiles.h"
#include "commandfixture.h"
#include "filefolder.h"
#include "filerequest.h"
#include "lombuf.h"
#include "scriptedseam.h"

class TableFileCommandTest : public CommandTest {
protected:
    FileFolder folder;
    ScriptedSeam seam;

    void SetUp() override { settings.appDir = dirPath(); }
    QString dirPath() const { return QFileInfo(folder.path(QStringLiteral("x"))).absolutePath(); }

    // The first data cell of header row 0 of the table stored in the file.
    static QString storedCell(const QString &path)
    {
        LomBuf doc(nullptr, nullptr);
        FileRequest req = tableRequest(path);
        doc.readFile(&req);
        return doc.getCellText(RlomCell{2, 0, 0});
    }
    // The texts of the messages shown, leaving out questions and file dialogs.
    QStringList messages() const
    {
        QStringList texts;
        for (const ScriptedInteraction::Shown &shown : seam.shown)
            if (shown.kind == QLatin1String("message"))
                texts << shown.text;
        return texts;
    }
};
