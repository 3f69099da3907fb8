// Files and scripted answers for the tests of reading and writing table files.
#pragma once

#include "filerequest.h"
#include "scriptedseam.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageBox>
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

// Scripts the answer to the old-form question: 0 the older ';' form, 1 the current form,
// -1 cancel.
inline void answerOldForm(ScriptedSeam &seam, int choice)
{
    seam.answerButton(choice == 0 ? QMessageBox::Yes : choice == 1 ? QMessageBox::No : QMessageBox::Cancel);
}
