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

#include <QDir>
#include <QFile>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder of its own in the scratch folder.
QString programFolder(const QString &name)
{
    const QString folder = scratchFolder() + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    return folder;
}

}   // namespace

// Reads the bytes as the settings file, writes it, and reads that back: the written file
// read back must give the same lists and be written again byte for byte.
QString checkSettingsFileInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString folder = programFolder(QStringLiteral("settings"));
    lomSettings first;
    first.appDir = folder;
    const QString path = first.getSettingsPath();
    QFile::remove(path);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            return QStringLiteral("cannot write the input file");
    }
    first.load();
    if (!first.save())
        return QStringLiteral("the settings were not written");
    const QByteArray written = fileBytes(path);
    if (classifyTextBytes(written, 0) != TextBytes::Text)
        return QStringLiteral("the written file is no UTF-8 text");

    lomSettings second;
    second.appDir = folder;
    const int messagesBefore = seam.messages;
    second.load();
    if (seam.messages != messagesBefore)
        return QStringLiteral("reading the written file told the user something");
    if (second.fileHistory != first.fileHistory)
        return QStringLiteral("the file history differs after reading back");
    // A file without presets gives the built-in one; only no file at all gives none.
    const QStringList presets = first.importPresets.isEmpty() ? QStringList{SharedConstants::DefaultImportPreset} : first.importPresets;
    if (second.importPresets != presets)
        return QStringLiteral("the import presets differ after reading back");
    if (!second.save())
        return QStringLiteral("the settings read back were not written");
    if (first.importPresets.isEmpty()) {
        // The built-in preset was added: one more round must change nothing.
        const QByteArray withPreset = fileBytes(path);
        lomSettings third;
        third.appDir = folder;
        third.load();
        if (!third.save() || fileBytes(path) != withPreset)
            return QStringLiteral("the settings read back are written differently");
    } else if (fileBytes(path) != written) {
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
    parseCatalogue(readTextLines(path), language, dialogs, menus, messages);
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

// Lists and parses the palettes of the bytes as the collection file, then stores a palette:
// the file then holds the new palette in front of every line it had, or, when it was no
// text, was not touched.
QString checkPaletteFileInput(const QByteArray &input)
{
    QuietInteraction seam;
    const QString path = writeScratchFile(QStringLiteral("palettes.txt"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    for (const QString &source : {PaletteSourceColorCollection, PaletteSourceShapeCollection}) {
        const QStringList palettes = listPalettes(source, path);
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
    QStringList before;
    const bool readable = readTextLines(path, before);
    const QString added = QStringLiteral("Color;Neu;rgb(1,2,3)");
    const bool stored = storePaletteInCollection(path, added);
    if (!readable) {
        if (stored || fileBytes(path) != input)
            return QStringLiteral("a collection that is no text was written over");
        return QString();
    }
    if (!stored)
        return QStringLiteral("the palette was not stored");
    // Lines are joined without a line end after the last: an empty last line cannot be
    // told from none.
    if (!before.isEmpty() && before.last().isEmpty())
        before.removeLast();
    before.prepend(added);
    if (readPaletteCollection(path) != before)
        return QStringLiteral("the collection lost or changed a line");
    return QString();
}
