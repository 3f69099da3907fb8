// Construction and loading of the species database: the compiled species list and the trait tables.
#include "lomartdbmodel.h"
#include "checkedlists.h"

#include <QFile>

#include "messages.h"
#include "openfile.h"
#include "sharedconstants_species.h"
#include "textfiles.h"
#include "textfunctions.h"

namespace {

const QChar Tab(QLatin1Char('\t'));

// Line i of the list as the readers take it: an empty line, or one past the end, is a blank.
QString lineAt(const QStringList &lines, int i)
{
    const QString line = i < lines.size() ? lines.at(i) : QString();
    return line.isEmpty() ? QStringLiteral(" ") : line;
}

}   // namespace

int lomArtDbModel::traitIndex(QChar kind)
{
    switch (kind.unicode()) {
    case 'Z': return 0;
    case 'R': return 1;
    case 'L': return 2;
    case 'D': return 3;
    default: return -1;
    }
}

lomArtDbModel::lomArtDbModel(QObject *parent)
    : QSortFilterProxyModel(parent),
      columnTitles(SharedConstants::SpeciesColumnTitles),
      layerKeys(SharedConstants::LayerKeys),
      speciesList(records)
{
}

lomArtDbModel::lomArtDbModel(const QString &specListPath, const QString &zwPath,
                             const QString &redPath, const QString &localPath,
                             const QString &distribPath, const QStringList &texts,
                             QObject *parent)
    : lomArtDbModel(parent)
{
    load(specListPath, zwPath, redPath, localPath, distribPath, texts);
}

void lomArtDbModel::load(const QString &specListPath, const QString &zwPath,
                         const QString &redPath, const QString &localPath,
                         const QString &distribPath, const QStringList &texts)
{
    clearAll();
    bool told = false;
    const bool read = readSpeciesList(specListPath, told);
    // Without a list every name of a table would count as unknown: say which file failed,
    // unless the reader has said so.
    if (records.isEmpty() && !told)
        showMessage((read ? QStringLiteral("Die Artenliste ist leer:\n")
                          : QStringLiteral("Die Artenliste wurde nicht gefunden:\n"))
                        + specListPath
                        + QStringLiteral("\nDie Art-Datenbank bleibt leer; jeder Artname gilt als unbekannt."),
                    QString());
    readTraitTable(QLatin1Char('Z'), zwPath);
    readTraitTable(QLatin1Char('R'), redPath);
    readTraitTable(QLatin1Char('L'), localPath);
    readTraitTable(QLatin1Char('D'), distribPath);
    setAttrLayTexts(texts);
}

bool lomArtDbModel::readSpeciesList(const QString &path)
{
    bool told = false;
    return readSpeciesList(path, told);
}

bool lomArtDbModel::readSpeciesList(const QString &path, bool &told)
{
    told = false;
    // An absent list is told by load, with what it means for the names; anything else in
    // its place (a link to nothing, a folder, a pipe) is told here as the table readers tell it.
    RegularFile file;
    if (const OpenProblem problem = openRegularFile(file, path); problem != OpenProblem::None) {
        if (problem != OpenProblem::Absent) {
            showMessage(openProblemMessage(path, problem), QString());
            told = true;
        }
        return false;
    }
    bool corrupt = false;
    auto readList = [&] {
        QStringList lines;
        if (!readTextLines(file, lines))
            return false;
        file.close();
        records.clear();
        corrupt = !readListRecords(lines, readListTitles(lines));
        if (corrupt) {
            records.clear();
            showMessage(QStringLiteral(
                            "Leere oder korrupte Artenliste.\nIst wirklich eine Artenliste gewählt?\n"
                            "Jedenfalls lasse ich die Art-Datenbank leer.\n")
                            + path,
                        QString());
        }
        index.build(records);
        // Told once here: the look-ups that meet such references end without a word.
        if (const QString circles = circularReferencesReport(); !circles.isEmpty())
            showMessage(circles + path, QString());
        return true;
    };
    // When memory runs out the list is left empty, as a corrupt one is.
    const bool read = readWithinMemory(path, readList, [this] {
        records.clear();
        index.build(records);
    });
    // Once the file is open, the reader tells the user of what keeps it from being read.
    told = !read || corrupt;
    return read;
}

int lomArtDbModel::readListTitles(const QStringList &lines)
{
    // Lines before the header block are skipped; a file without one leaves its last line.
    int i = 0;
    while (i < lines.size() && !lineAt(lines, i).startsWith(QLatin1Char('$')))
        ++i;
    if (i >= lines.size() && !lines.isEmpty())
        i = lines.size() - 1;

    static const QStringList titleKeys = listOrThrow<QString>({QStringLiteral("taxname"), QStringLiteral("plain"), QStringLiteral("hitax"),
                                                               QStringLiteral("status"), QStringLiteral("taxnr"), QStringLiteral("rank"),
                                                               QStringLiteral("partof"), QStringLiteral("synto"), QStringLiteral("layer")});
    for (; i < lines.size() && lineAt(lines, i).startsWith(QLatin1Char('$')); ++i) {
        const QStringList fields = lineAt(lines, i).split(Tab);
        const QString key = fields.at(0).mid(2);
        const QString title = fields.size() > 1 ? fields.at(1) : QString();
        if (trimLeadingBlanks(title).isEmpty())
            continue;
        if (key == QLatin1String("lstaggrsub")) {
            rankCodes = title.split(QLatin1Char(';'));
            continue;
        }
        const int column = titleKeys.indexOf(key);
        if (column < 0)
            continue;
        columnTitles[column] = title;
        if (key == QLatin1String("hitax"))
            higherTaxaTitles = listOrThrow<QString>({QStringLiteral("Genus"), QStringLiteral("Familia")});
    }
    return i;
}

bool lomArtDbModel::readListRecords(const QStringList &lines, int from)
{
    bool whole = true;
    records.reserve(lines.size() - from);
    for (int i = from; i < lines.size(); ++i) {
        const QString line = lineAt(lines, i);
        if (line == QLatin1String(" "))
            continue;
        const QStringList f = line.split(Tab);
        if (f.size() != 9) {
            whole = false;
            continue;
        }
        records.append(ArtRecord::fromListFields(f));
    }
    return whole;
}

bool lomArtDbModel::readTraitTable(QChar kind, const QString &path)
{
    RegularFile file;
    if (const OpenProblem problem = openRegularFile(file, path); problem != OpenProblem::None) {
        showMessage(problem == OpenProblem::Absent ? QStringLiteral("Trait-Datei nicht gefunden:\n") + path
                                                   : openProblemMessage(path, problem),
                    QString());
        return false;
    }
    const int k = traitIndex(kind);
    if (k < 0)
        return true;
    auto readTable = [&] {
        QStringList lines;
        if (!readTextLines(file, lines))
            return false;
        file.close();

        int i = 0;
        while (lineAt(lines, i).startsWith(QLatin1Char('$')))
            ++i;
        QStringList header = lineAt(lines, i).split(Tab);
        ++i;
        header.removeFirst();
        while (!header.isEmpty() && header.last().isEmpty())
            header.removeLast();
        traitHeaders[k] = header;

        // Reading a table again replaces its rows and keys along with its header, so that the
        // rows never mix two files under one header.
        QList<QStringList> &rows = traitRows[k];
        QStringList &keys = traitKeys[k];
        rows.clear();
        keys.clear();
        for (; i < lines.size(); ++i) {
            rows.append(lines.at(i).split(Tab));
            keys.append(rows.last().first());
        }
        return true;
    };
    // When memory runs out the table is left empty.
    return readWithinMemory(path, readTable, [this, k] {
        traitHeaders[k].clear();
        traitRows[k].clear();
        traitKeys[k].clear();
    });
}

void lomArtDbModel::setSpeciesList(const QList<ArtRecord> &list)
{
    records = list;
    index.build(records);
}
