// Files and scripted answers for the tests of reading and writing table files.
#pragma once

#include "filerequest.h"
#include "filefolder.h"
#include "fileprompts.h"
#include "lomsettings.h"
#include "scriptedseam.h"
#include "testpaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

// A request as the open and save commands build it.
inline FileRequest tableRequest(const QString &name, int mode = 3,
                                const QString &delimiter = QStringLiteral("\t"),
                                const QString &qualifier = QString(), int encoding = 0)
{
    FileRequest req;
    req.name = name;
    req.delimiter = delimiter;
    req.qualifier = qualifier;
    req.encoding = textEncodingAt(encoding);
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

// Scripts the answer to the old-form question: choice 0 or 1 chooses that radio with OK,
// -1 cancels. The dialog must offer the two choices, `preset` of them preset.
inline void answerOldForm(ScriptedSeam &seam, int choice, int preset = 0)
{
    seam.answerChoice([choice, preset](const ChoiceRequest &request) {
        const QStringList items = request.descriptor.split(QLatin1Char(';'));
        EXPECT_TRUE(items.value(0).contains(QStringLiteral("<setRadio %1>").arg(preset))) << items.value(0).toStdString();
        // The radio group: its header, caption and two entries, then the next group.
        const qsizetype radios = items.indexOf(QStringLiteral("$---Radio"));
        EXPECT_GE(radios, 0);
        EXPECT_FALSE(items.value(radios + 3).isEmpty());
        EXPECT_TRUE(items.value(radios + 4).startsWith(QLatin1Char('$')));
        ChoiceResult answers;
        answers.resultFlag = choice >= 0 ? 0 : 1;
        answers.radioIndex = choice >= 0 ? choice : 0;
        return answers;
    });
}
