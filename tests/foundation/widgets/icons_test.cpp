// Icons load by their name without extension and look as the files they come from.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

// An icon is decoded when it is first shown: it must then look exactly as the file read at once.
TEST(Messages, IconsShowWhatTheirFileHolds)
{
    const struct {
        const char *name;
        QSize size;
        QIcon::Mode mode;
    } cases[] = {
        {"Speichern", QSize(24, 24), QIcon::Normal},
        {"Speichern", QSize(24, 24), QIcon::Disabled},
        {"Zoom", QSize(28, 28), QIcon::Active},
        {"Zoom", QSize(200, 100), QIcon::Normal},   // never larger than the picture, in its shape
        {"Zazurududo.png", QSize(16, 16), QIcon::Selected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QIcon read(iconPath(name.endsWith(QLatin1String(".png")) ? name : name + QStringLiteral(".png")));
        const QIcon icon = loadIcon(name);
        EXPECT_EQ(icon.actualSize(c.size, c.mode), read.actualSize(c.size, c.mode));
        EXPECT_EQ(icon.availableSizes(), read.availableSizes());
        const QImage shown = icon.pixmap(c.size, c.mode).toImage();
        EXPECT_EQ(shown.size(), read.actualSize(c.size, c.mode));
        EXPECT_EQ(shown, read.pixmap(c.size, c.mode).toImage());
        // Painted into a rectangle as a tool button does.
        QImage painted(c.size, QImage::Format_ARGB32_Premultiplied), expected = painted;
        for (auto [target, from] : {std::pair<QImage *, QIcon>(&painted, icon), {&expected, read}}) {
            target->fill(Qt::white);
            QPainter painter(target);
            from.paint(&painter, QRect(QPoint(), c.size), Qt::AlignCenter, c.mode);
        }
        EXPECT_EQ(painted, expected);
    }
}
