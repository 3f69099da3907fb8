// Text and pictures handed to the clipboard finished: the bytes a pasting program gets, and the text this program's paste reads back.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <new>

#include "clipboarddata.h"

// A text of more than one piece of its encoding, with a pair of surrogates across the pieces'
// border, umlauts and line ends, and one that ends in a lone surrogate: the bytes are Qt's own
// encoding of the whole, in a block no larger than they are, and the text read back is the text.
TEST(ClipboardData, TextIsHandedOverAsItsWholeUtf8)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString across(qsizetype(1) << 20, QLatin1Char('a'));
    across[across.size() - 1] = smile.at(0);
    across += smile.at(1) + QStringLiteral("Grüße\tÄrger\r\n") + QString(3000, QChar(0x00DF));
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"short", QStringLiteral("Art\tDeckung\nPoa annua\t+")},
        {"pieces", across},
        {"lone surrogate at the end", QStringLiteral("x") + smile.at(0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        putTextOnClipboard(c.text, clipboard);
        const QMimeData *data = clipboard->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
        const QByteArray bytes = data->data(QStringLiteral("text/plain"));
        EXPECT_EQ(bytes, c.text.toUtf8());
        EXPECT_EQ(bytes.capacity(), bytes.size());
        EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.text.toUtf8()));
        EXPECT_EQ(clipboardText(clipboard), clipboard->text());
    }
    // Another program's text (here: Qt's own data, as the platform gives it) is read as Qt reads it.
    clipboard->setText(QStringLiteral("fremd"));
    EXPECT_EQ(clipboardText(clipboard), QStringLiteral("fremd"));
}

// A picture goes as PNG bytes, which give the picture back; a null picture (one that could not
// be made for want of memory) is refused and leaves the clipboard as it was.
TEST(ClipboardData, PictureIsHandedOverAsPng)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QImage picture(37, 21, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 256, 255));
    putImageOnClipboard(picture, clipboard);
    const QMimeData *data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("image/png")});
    const QByteArray bytes = data->data(QStringLiteral("image/png"));
    EXPECT_EQ(bytes.capacity(), bytes.size());
    EXPECT_EQ(QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32), picture);
    EXPECT_TRUE(clipboardText(clipboard).isEmpty());
    EXPECT_THROW(putImageOnClipboard(QImage(), clipboard), std::bad_alloc);
    EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("image/png")), bytes);
}
