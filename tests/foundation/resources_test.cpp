// The icons are compiled into the program under ":/icons/".
#include <QFile>
#include <gtest/gtest.h>

TEST(Resources, ProgramIconIsCompiledIn)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/lomarix.svg")));
}
