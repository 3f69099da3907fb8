// A temporary folder for the files of one test, and the plain file reads and writes of test set-ups.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Writes the bytes to the file at `path`, replacing it; answers whether every byte was written.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes of the file at `path`; empty when it cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the file at `path`, read as UTF-8; empty when it cannot be read.
inline QString readText(const QString &path)
{
    return QString::fromUtf8(readBytes(path));
}

// The bytes of every file in the folder, in the order of their names.
inline QList<QByteArray> readFolder(const QString &folder)
{
    QList<QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        files.append(readBytes(dir.filePath(name)));
    return files;
}

// Writes the bytes to the file at `path`; a failed write fails the test with the path.
inline void writeOrFail(const QString &path, const QByteArray &bytes)
{
    EXPECT_TRUE(writeBytes(path, bytes)) << "cannot write " << path.toStdString();
}

// A temporary folder that holds the files of one test, or a folder of the given name inside it.
class FileFolder {
public:
    FileFolder() = default;
    explicit FileFolder(const QString &subfolder) : top(dir.filePath(subfolder))
    {
        EXPECT_TRUE(QDir().mkpath(top)) << "cannot make the folder " << top.toStdString();
    }

    // Writes the bytes to a file of that name and answers its path; a failed write fails the test.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString file = path(name);
        writeOrFail(file, bytes);
        return file;
    }
    // A file of that name of `size` NUL bytes that takes no room on the disk (a sparse
    // file); answers its path, a failure fails the test.
    QString sparse(const QString &name, qint64 size) const
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.resize(size)) << "cannot make " << file.toStdString();
        return file;
    }
    // Writes the text in UTF-8.
    QString write(const QString &name, const QString &text) const { return write(name, text.toUtf8()); }
    QString write(const QString &name, const char *bytes) const { return write(name, QByteArray(bytes)); }

    QString path(const QString &name) const { return QDir(top).filePath(name); }
    // The folder itself.
    QString path() const { return top; }
    static QByteArray read(const QString &path) { return readBytes(path); }

private:
    QTemporaryDir dir;
    QString top = dir.path();
};
