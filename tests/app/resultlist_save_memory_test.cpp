// Saving a result table's list with memory short: the message tells what was left, the file of that name and the table, which a list save never touches.
#include "failingallocation.h"
#include "lomtable.h"
#include "scriptedseam.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}   // namespace

// Both saves of the list, to a new file and over an old one, with each allocation of an
// object after the file is chosen refused in turn: every memory message says the table is unchanged, one that
// could not write the file says so of an old file of that name, and that file stays as it was.
TEST(ResultListSaveMemory, AListNotSavedForWantOfMemorySaysWhatWasLeft)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    QStringList lines{QStringLiteral("Anzahl\tWert"), QStringLiteral("2\ta"), QStringLiteral("5\tb")};
    TableRequest request;
    request.title = QStringLiteral("Zusammenzug");
    request.lines = &lines;
    request.folder = dir.path();
    const std::unique_ptr<lomTable> window(openTableWindow(request, nullptr, false));
    for (const char *actionName : {"actListeSpeichern", "actLomarixSpeichern"}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(actionName) + (existing ? " over an old file" : " to a new file"));
            QAction *action = window->findChild<QAction *>(QString::fromLatin1(actionName));
            ASSERT_NE(action, nullptr);
            const QString path = dir.filePath(existing ? QStringLiteral("alt.txt") : QStringLiteral("neu.txt"));
            int notWritten = 0;
            bool through = false;
            for (long n = 1; n <= 20000 && !through; ++n) {
                SCOPED_TRACE("block " + std::to_string(n));
                QFile::remove(path);
                if (existing) {
                    QFile old(path);
                    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                    old.write("alt\n");
                }
                seam.shown.clear();
                seam.answerFile(path, [n] { failAllocation(n); });
                action->trigger();
                through = !allocationFailed();
                seam.dropAnswers();
                const QStringList memory = seam.shownTexts().filter(QStringLiteral("Arbeitsspeicher"));
                if (through) {
                    EXPECT_TRUE(memory.isEmpty());
                    EXPECT_NE(contents(path), QByteArray("alt\n"));
                    break;
                }
                for (const QString &message : memory) {
                    EXPECT_TRUE(message.contains(QStringLiteral("Die Tabelle ist unverändert."))) << message.toStdString();
                    if (message.contains(QStringLiteral("nicht schreiben"))) {
                        ++notWritten;
                        EXPECT_EQ(message.contains(QStringLiteral("Eine Datei dieses Namens ist geblieben, wie sie war.")),
                                  existing)
                            << message.toStdString();
                    }
                }
                if (existing && !memory.isEmpty()) {
                    EXPECT_EQ(contents(path), QByteArray("alt\n"));
                }
            }
            EXPECT_TRUE(through);
            EXPECT_GE(notWritten, 1);
        }
    }
}
