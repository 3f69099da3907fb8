// Fuzz checks of the foundation's readers: the settings file, the text catalogue and the palette collection.
#include "fuzztargets.h"

#include "fuzzsupport.h"
#include "lomsettings.h"
#include "palette.h"
#include "palettefile.h"
#include "sharedconstants_tags.h"
#include "textbytes.h"
#include "textcatalogue.h"
#include "textfiles.h"

// Takes the bytes as the settings file, makes the file's text from them and takes that
// back, all in memory: the text read back must give the same lists and the same text.
QString checkSettingsFileInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString path = QStringLiteral("settings.ini");
    QStringList lines;
    lomSettings first;
    // Bytes that are no text are not taken; the settings stay as they were.
    if (textLinesOfBytes(input, path, lines))
        first.loadLines(lines);
    const QByteArray written = first.fileText().toUtf8();
    if (classifyTextBytes(written, TextEncoding::Utf8) != TextBytes::Text)
        return QStringLiteral("the written text is no UTF-8 text");

    lomSettings second;
    const int messagesBefore = seam.messages;
    if (!textLinesOfBytes(written, path, lines) || seam.messages != messagesBefore)
        return QStringLiteral("reading the written text told the user something");
    second.loadLines(lines);
    if (second.fileHistory != first.fileHistory)
        return QStringLiteral("the file history differs after reading back");
    // A file without presets gives the built-in one; only no file at all gives none.
    const QStringList presets = first.importPresets.isEmpty() ? QStringList{SharedConstants::DefaultImportPreset} : first.importPresets;
    if (second.importPresets != presets)
        return QStringLiteral("the import presets differ after reading back");
    const QByteArray again = second.fileText().toUtf8();
    if (first.importPresets.isEmpty()) {
        // The built-in preset was added: one more round must change nothing.
        lomSettings third;
        textLinesOfBytes(again, path, lines);
        third.loadLines(lines);
        if (third.fileText().toUtf8() != again)
            return QStringLiteral("the settings read back are written differently");
    } else if (again != written) {
        return QStringLiteral("the settings read back are written differently");
    }
    return QString();
}

// Reads the bytes as the text catalogue in the language of the first byte's choice and
// looks every key up: a text without markers comes back as it stands.
QString checkCatalogueInput(const QByteArray &input)
{
    QuietInteraction seam;
    InputOptions options(input);
    const QChar languages[] = {QLatin1Char('E'), QLatin1Char('D'), QLatin1Char('F'),
                               input.isEmpty() ? QLatin1Char('E') : QChar(quint8(input.at(0)))};
    const QChar language = languages[options.pick(4)];
    const QString path = writeScratchFile(QStringLiteral("catalogue.txt"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    TextMap dialogs, menus, messages;
    parseCatalogue(readTextLines(path, FileKind::Program), language, dialogs, menus, messages);
    const QString insert = QString::fromUtf8(input.left(24));
    const TextMap *maps[] = {&dialogs, &menus, &messages};
    for (int kind : {TextDialog, TextMenu, TextMessage}) {
        const TextMap &map = *maps[kind];
        int looked = 0;
        for (auto it = map.constBegin(); it != map.constEnd() && looked < 64; ++it, ++looked) {
            const QString text = lookupCatalogueText(dialogs, menus, messages, kind, it.key(), insert, insert);
            // clang-format off
            const bool plainKey = kind != TextDialog || (!it.key().contains(QLatin1Char(',')) && !it.key().isEmpty()
                                                         && !it.key().contains(QStringLiteral("<setPlus>")));
            // clang-format on
            if (plainKey && !it.value().isEmpty() && !it.value().contains(QLatin1Char('<')) && text != it.value())
                return QStringLiteral("the text of key %1 changed on its way").arg(it.key());
        }
    }
    // Keys made of the input's own words, most of them missing.
    for (const QString &key : QString::fromUtf8(input.left(256)).split(QLatin1Char(';')))
        lookupCatalogueText(dialogs, menus, messages, TextDialog, key, insert, QString());
    return QString();
}

// Lists and parses the palettes of the bytes taken as the collection file, then puts a
// palette in front, all in memory: the collection's text then holds the new palette in
// front of every line it had.
QString checkPaletteFileInput(const QByteArray &input)
{
    QuietInteraction seam;
    QStringList before;
    const bool readable = textLinesOfBytes(input, QStringLiteral("palettes.txt"), before);
    for (const QString &source : {PaletteSourceColorCollection, PaletteSourceShapeCollection}) {
        const QStringList palettes = collectionPalettes(source, before);
        for (qsizetype i = 0; i < std::min<qsizetype>(palettes.size(), 16); ++i) {
            const Palette palette = parsePalette(palettes.at(i));
            QList<QColor> colours;
            QStringList shapes;
            for (const PaletteItem &item : palette.items) {
                colours.append(paletteItemColor(item));
                shapes.append(QStringLiteral("shape(%1,%2,%3,%4)").arg(item[0]).arg(item[1]).arg(item[2]).arg(item[3]));
            }
            const QString text = paletteToText(source == PaletteSourceColorCollection ? QLatin1Char('c') : QLatin1Char('s'),
                                               colours, shapes);
            if (parsePalette(text).items.size() > PaletteSlotCount)
                return QStringLiteral("a palette of more slots than there are");
            renamePaletteText(palettes.at(i), QStringLiteral("Neu"));
        }
    }
    // A collection that is no text is not written over (the file-save target checks that).
    if (!readable)
        return QString();
    const QString added = QStringLiteral("Color;Neu;rgb(1,2,3)");
    QStringList lines = before;
    lines.prepend(added);
    QStringList after;
    if (!textLinesOfBytes(paletteCollectionText(lines).toUtf8(), QStringLiteral("palettes.txt"), after))
        return QStringLiteral("the collection written is no text");
    // Lines are joined without a line end after the last: an empty last line cannot be
    // told from none.
    if (!before.isEmpty() && before.last().isEmpty())
        before.removeLast();
    before.prepend(added);
    if (after != before)
        return QStringLiteral("the collection lost or changed a line");
    return QString();
}
