// The palette collection file: listing the sources, storing palettes, rewriting the collection,
// and files that are damaged or cannot be read or written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "filefolder.h"
#include "palette.h"
#include "palettefile.h"
#include "textbytes.h"
#include "scriptedseam.h"

namespace {

// Every test gets its own fixture and thus its own temporary folder, which is removed with it. No
// file exists at path until a test writes one, so tests can rely on starting without a collection.
class PaletteFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, which would otherwise work on a
        // path without a folder.
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("lomarixPalettes.$vp"));
    }

    // The leading colons are needed: inside the class the plain name finds this member, not the
    // free function. A failing ASSERT leaves only this helper, and the test goes on.
    void writeBytes(const QByteArray &bytes) { ASSERT_TRUE(::writeBytes(path, bytes)); }

    QByteArray readBytes()
    {
        // ASSERT needs a function without a return value, so EXPECT is used. The check tells a
        // missing file from an empty one.
        EXPECT_TRUE(QFile::exists(path));
        return ::readBytes(path);
    }

    // Gives the names in the order listPalettes returns the texts, so the tests check order and
    // choice together.
    QStringList names(const QString &source)
    {
        QStringList result;
        for (const QString &text : listPalettes(source, path))
            result.append(parsePalette(text).name);
        return result;
    }

    QTemporaryDir folder;
    QString path;
};

}   // namespace

TEST_F(PaletteFile, BuiltInSourcesAndUnknownNames)
{
    EXPECT_EQ(names(PaletteSourceColorSystem),
              QStringList({"Mixed", "Dexim", "MixedN", "MixedV", "MixedS", "MixedF", "Rich",
                           "Bright", "Dark", "Blue", "Green", "Red", "Gray"}));
    EXPECT_EQ(names(PaletteSourceShapeSystem),
              QStringList({"Mixed", "Dexim", "Hollow", "Wolloh"}));
    // The file holds a valid palette, so a source name that wrongly fell through to the collection
    // would show up as a non-empty list.
    writeBytes("Color;A;rgb(1,2,3)");
    for (const char *source : {"colorsammlung", "", "gradSystem"})
        EXPECT_TRUE(listPalettes(QString::fromUtf8(source), path).isEmpty()) << source;
}

// Every built-in palette reads whole (no entry dropped or unreadable) and, stored in the
// collection as the palette dialog stores it, comes back unchanged.
TEST_F(PaletteFile, BuiltInPalettesReadWholeAndComeBackFromTheCollection)
{
    const struct {
        const QString &system;
        const QString &collection;
        const char *kind;
        int palettes;
    } sources[] = {
        {PaletteSourceColorSystem, PaletteSourceColorCollection, "Color", 13},
        {PaletteSourceShapeSystem, PaletteSourceShapeCollection, "Shape", 4},
    };
    for (const auto &source : sources) {
        const QStringList texts = listPalettes(source.system, path);
        EXPECT_EQ(texts.size(), source.palettes) << source.kind;
        for (const QString &text : texts) {
            SCOPED_TRACE(text.toStdString());
            // The first two parts are kind and name; the rest are the raw entries, which the
            // parsed items are counted against.
            const QStringList entries = text.split(QLatin1Char(';')).mid(2);
            const Palette palette = parsePalette(text);
            EXPECT_EQ(palette.kind, QLatin1String(source.kind));
            EXPECT_FALSE(palette.name.isEmpty());
            // The loop below indexes the items by the number of entries, so a difference has to
            // end the test here.
            ASSERT_EQ(palette.items.size(), entries.size());
            ASSERT_GE(palette.items.size(), 4);
            for (int i = 0; i < entries.size(); ++i) {
                const PaletteItem &item = palette.items.at(i);
                if (palette.kind == QLatin1String("Color")) {
                    // An unreadable entry would be transparent black.
                    EXPECT_TRUE(paletteItemColor(item).isValid()) << entries.at(i).toStdString();
                    EXPECT_NE(item, (PaletteItem{0, 0, 0, 0})) << entries.at(i).toStdString();
                } else {
                    EXPECT_TRUE(entries.at(i).startsWith(QLatin1String("shape("))) << entries.at(i).toStdString();
                    EXPECT_GE(item[0], 0);
                    EXPECT_LE(item[0], 3);   // a shape that draws
                }
            }
            ASSERT_TRUE(storePaletteInCollection(path, text));
            // A stored palette goes to the front, so the one just written must be first. The check
            // for an empty list protects first().
            const QStringList stored = listPalettes(source.collection, path);
            ASSERT_FALSE(stored.isEmpty());
            EXPECT_EQ(stored.first(), text);
            EXPECT_EQ(parsePalette(stored.first()).items, palette.items);
        }
        // Both kinds end up in the same file. In the second round the 13 colour palettes are still
        // there, and only the 4 shapes may be counted, although Mixed and Dexim occur in both.
        EXPECT_EQ(listPalettes(source.collection, path).size(), source.palettes);
    }
}

TEST_F(PaletteFile, WithoutAFileTheCollectionIsEmptyAndTheFirstStoreCreatesIt)
{
    // The seam gathers the messages shown to the user. The check at the end proves that a
    // collection not yet created is no error worth reporting.
    ScriptedSeam seam;
    EXPECT_TRUE(listPalettes(PaletteSourceColorCollection, path).isEmpty());
    EXPECT_TRUE(readPaletteCollection(path).isEmpty());
    ASSERT_TRUE(storePaletteInCollection(path, QStringLiteral("Color;One;rgba(1,2,3,255)")));
    EXPECT_EQ(readBytes(), QByteArray("Color;One;rgba(1,2,3,255)"));
    ASSERT_TRUE(storePaletteInCollection(path, QStringLiteral("Shape;Two;shape(1,0,0,0)")));
    // The new palette stands in front, with a line feed between the lines and none after the last.
    EXPECT_EQ(readBytes(), QByteArray("Shape;Two;shape(1,0,0,0)\nColor;One;rgba(1,2,3,255)"));
    EXPECT_EQ(names(PaletteSourceColorCollection), QStringList{"One"});
    EXPECT_EQ(names(PaletteSourceShapeCollection), QStringList{"Two"});
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST_F(PaletteFile, SourcesTakeOnlyTheirKindAndOtherLinesStay)
{
    ScriptedSeam seam;
    // The byte order mark is a literal of its own because the C of Color is a hex digit and would
    // be taken into the last escape.
    writeBytes("\xEF\xBB\xBF"
               "Color;A;rgb(1,2,3)\r\n"
               "Grad;G;rgb(0,0,200);rgba(0,0,0,0)\r\n"
               "\r\n"
               "no separator\r\n"
               "color;lower;rgb(1,1,1)\r\n"
               "Shape;S;shape(3)\r\n"
               "Color;B;rgb(300,0,0);\xFF\xFE\r\n"
               "Shape");
    // A is found although the byte order mark stands before its kind. The lower-case color line is
    // left out, while the bare Shape at the end counts as a shape palette with an empty name.
    EXPECT_EQ(names(PaletteSourceColorCollection), QStringList({"A", "B"}));
    EXPECT_EQ(names(PaletteSourceShapeCollection), QStringList({"S", ""}));
    // All lines count, also the blank one and those of other kinds, since they must survive the
    // next store.
    EXPECT_EQ(readPaletteCollection(path).size(), 8);

    // Storing keeps every line of the damaged file, in order, behind the new one.
    ASSERT_TRUE(storePaletteInCollection(path, QStringLiteral("Color;New;rgba(9,9,9,255)")));
    const QStringList lines = readPaletteCollection(path);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(0), QStringLiteral("Color;New;rgba(9,9,9,255)"));
    EXPECT_EQ(lines.at(2), QStringLiteral("Grad;G;rgb(0,0,200);rgba(0,0,0,0)"));
    EXPECT_EQ(lines.at(3), QString());
    EXPECT_EQ(lines.at(4), QStringLiteral("no separator"));
    EXPECT_TRUE(lines.at(7).startsWith(QStringLiteral("Color;B;rgb(300,0,0);")));
    EXPECT_EQ(lines.at(8), QStringLiteral("Shape"));
    EXPECT_EQ(names(PaletteSourceColorCollection), QStringList({"New", "A", "B"}));
    // The damaged bytes are no UTF-8: the file is read as Latin-1, which the user is told
    // once, and stored back in UTF-8.
    EXPECT_EQ(seam.shownTexts(), QStringList{notUtf8Message(path)});
    // Latin-1 turns each byte into one character, FF into ÿ and FE into þ, so the damaged part is
    // kept and not replaced.
    EXPECT_TRUE(lines.at(7).endsWith(QStringLiteral("ÿþ")));
}

TEST_F(PaletteFile, RewritingTheCollection)
{
    ScriptedSeam seam;
    writeBytes("Color;A;rgb(1,2,3)\nShape;S;shape(1)");
    // The list replaces the whole content: Color;A is gone afterwards. Lines of other kinds are
    // written as they are.
    ASSERT_TRUE(writePaletteCollection(path, {QStringLiteral("Shape;S;shape(1)"),
                                              QStringLiteral("Grad;G")}));
    EXPECT_EQ(readBytes(), QByteArray("Shape;S;shape(1)\nGrad;G"));
    // An empty list leaves an empty file and does not delete it. Read back it gives no lines, not
    // a single empty one.
    ASSERT_TRUE(writePaletteCollection(path, {}));
    EXPECT_EQ(readBytes(), QByteArray());
    EXPECT_TRUE(readPaletteCollection(path).isEmpty());

    // A line break inside a text would split it into two palettes of the file.
    ASSERT_TRUE(storePaletteInCollection(path, QStringLiteral("Color;Two\nlines;rgb(1,1,1)")));
    // The line break was stored as a space, so the palette stays on one line.
    EXPECT_EQ(readPaletteCollection(path), QStringList{"Color;Two lines;rgb(1,1,1)"});
    EXPECT_TRUE(seam.shownTexts().isEmpty());
}

TEST_F(PaletteFile, EditedSlotsAreStoredUnderTheTypedName)
{
    ScriptedSeam seam;
    QList<QColor> colours(PaletteSlotCount, QColor(0, 0, 0, 0));
    colours[1] = QColor(1, 2, 3);
    QStringList shapes(PaletteSlotCount, QString());
    shapes[0] = QStringLiteral("shape(2,0,3,0)");
    // An empty text, an empty name and an unknown letter are each refused before anything is
    // written, so no file appears.
    EXPECT_FALSE(storePaletteInCollection(path, QString()));
    EXPECT_FALSE(storeNamedPalette(path, QLatin1Char('c'), colours, shapes, QString()));
    EXPECT_FALSE(storeNamedPalette(path, QLatin1Char('x'), colours, shapes, QStringLiteral("N")));
    EXPECT_FALSE(QFile::exists(path));

    // Both calls get the same two lists; the letter alone decides which one is stored. Slot 0 of
    // the colours is empty and is therefore written as transparent black before slot 1.
    ASSERT_TRUE(storeNamedPalette(path, QLatin1Char('c'), colours, shapes, QStringLiteral("Wiese")));
    ASSERT_TRUE(storeNamedPalette(path, QLatin1Char('s'), colours, shapes, QStringLiteral("Wald")));
    EXPECT_EQ(readPaletteCollection(path),
              QStringList({"Shape;Wald;shape(2,0,3,0)",
                           "Color;Wiese;rgba(0,0,0,0);rgba(1,2,3,255)"}));
}

TEST_F(PaletteFile, FailuresAreReportedAndLoseNothing)
{
    ScriptedSeam seam;
    // A collection that exists but cannot be read is not replaced by the new palette alone.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("lomarixPalettes.$vp")));
    // A folder in place of the file exists but cannot be opened as one. Storing has to read first
    // and must stop here; taking the failed read for an empty collection would lose the old
    // palettes.
    EXPECT_FALSE(storePaletteInCollection(path, QStringLiteral("Color;X;rgb(1,2,3)")));
    // One message only: after the failed read no write is tried that could add a second.
    ASSERT_EQ(seam.shownTexts().size(), 1);
    EXPECT_EQ(seam.shownTexts().at(0), QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht öffnen."));
    EXPECT_TRUE(QFileInfo(path).isDir());

    // A collection in a folder that is gone cannot be written; that is said, not hidden.
    const QString gone = folder.filePath(QStringLiteral("gone/lomarixPalettes.$vp"));
    EXPECT_FALSE(writePaletteCollection(gone, {QStringLiteral("Color;X")}));
    // The missing file counts as an empty collection and gives no message on reading; only the
    // write fails. Each of the two calls thus adds one message to the first, which makes three.
    EXPECT_FALSE(storePaletteInCollection(gone, QStringLiteral("Color;X")));
    EXPECT_EQ(seam.shownTexts().size(), 3);
    EXPECT_TRUE(seam.shownTexts().at(2).contains(QStringLiteral("nicht schreiben")));
}
