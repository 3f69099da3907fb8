// Fuzz check of the save path of the settings file and the palette collection: real files, written over and read back.
#include "fuzztargets.h"

#include "fuzzsupport.h"
#include "lomsettings.h"
#include "palettefile.h"
#include "sharedconstants_tags.h"
#include "textbytes.h"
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

// Reads the bytes as the settings file, writes it, and reads that back: the written file
// read back must give the same lists and be written again byte for byte.
QString checkSettingsSave(const QByteArray &input)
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
    if (written != first.fileText().toUtf8())
        return QStringLiteral("the file is not the settings' text");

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
    if (!first.importPresets.isEmpty() && fileBytes(path) != written)
        return QStringLiteral("the settings read back are written differently");
    return QString();
}

// Stores a palette in the bytes as the collection file: the file then holds the new
// palette in front of every line it had, or, when it was no text, was not touched.
QString checkPaletteSave(const QByteArray &input)
{
    QuietInteraction seam;
    const QString path = writeScratchFile(QStringLiteral("palettes.txt"), input);
    if (path.isEmpty())
        return QStringLiteral("cannot write the input file");
    QStringList before;
    const bool readable = readTextLines(path, before, FileKind::Program);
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

}   // namespace

// The first byte's choice of the two.
QString checkFileSaveInput(const QByteArray &input)
{
    InputOptions options(input);
    return options.pick(2) == 0 ? checkSettingsSave(input) : checkPaletteSave(input);
}
