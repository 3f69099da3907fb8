// The places tools/roomcheck_mutants.sh takes out in turn: every reserve call whose answer decides is one.
#include "testpaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// keepReserveBeside makes the reserve and keeps the answer for its own: taken out, the reserve
// counts as made, and the list names the line like the calls that stand alone.
TEST(RoomCheckMutants, TheListNamesTheReserveMadeInsideKeepReserveBeside)
{
    const QString top = sourceDir();
    if (!QFileInfo::exists(top + QStringLiteral("/.git")))
        GTEST_SKIP() << "the script reads the places from a git checkout";
    QTemporaryDir build;
    ASSERT_TRUE(build.isValid());
    QProcess list;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOM_BUILD"), build.path());
    list.setProcessEnvironment(environment);
    list.setWorkingDirectory(top);
    list.start(QStringLiteral("bash"), {top + QStringLiteral("/tools/roomcheck_mutants.sh"), QStringLiteral("--list")});
    ASSERT_TRUE(list.waitForFinished(120000));
    EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
    const QString places = QString::fromUtf8(list.readAllStandardOutput());
    const auto listed = [&places](const char *pattern) {
        return places.contains(QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption));
    };
    EXPECT_TRUE(listed(R"(^ *\d+  foundation/memoryreserve\.cpp:\d+  const bool held = keepReserve\(\);$)")) << places.toStdString();
    // The calls beside it stay listed.
    EXPECT_TRUE(listed(R"(^ *\d+  foundation/memoryreserve\.cpp:\d+  if \(haveRoom\(room\)\)$)"));
    EXPECT_TRUE(listed(R"(^ *\d+  app/lomed_setup\.cpp:\d+  keepReserve\(\);$)"));
}
