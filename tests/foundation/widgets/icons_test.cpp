// Icons load by their name without extension.
#include <gtest/gtest.h>

#include "icons.h"

TEST(Messages, IconsLoadByNameWithoutExtension)
{
    EXPECT_EQ(iconPath(QStringLiteral("Zoom")), QStringLiteral(":/icons/Zoom"));
    const QIcon icon = loadIcon(QStringLiteral("Speichern"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.actualSize(QSize(128, 128)), QSize(128, 128));
    EXPECT_FALSE(icon.pixmap(24, 24).isNull());
    EXPECT_FALSE(loadIcon(QStringLiteral("Zazurududo.png")).isNull());
    EXPECT_TRUE(loadIcon(QStringLiteral("GibtEsNicht")).isNull());
    EXPECT_TRUE(loadIcon(QString()).isNull());
    // A second load gives the icon read the first time, not a new reading of its file.
    EXPECT_EQ(loadIcon(QStringLiteral("Speichern")).cacheKey(), icon.cacheKey());
    EXPECT_TRUE(loadIcon(QStringLiteral("GibtEsNicht")).isNull());
}
