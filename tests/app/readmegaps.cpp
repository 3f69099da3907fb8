// The README's list of gaps, the program's sources and the dialog entries that do nothing.
#include "readmegaps.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

#include "choiceplan.h"
#include "filefolder.h"
#include "testpaths.h"
#include "textcatalogue.h"

QSet<QString> readmeGaps()
{
    const QString text = readText(sourceDir() + QStringLiteral("/README.md"));
    const qsizetype start = text.indexOf(QLatin1String("## What the program does not do"));
    const qsizetype end = text.indexOf(QLatin1String("\n## "), start + 1);
    if (start < 0)
        return {};
    QString section = text.mid(start, end < 0 ? -1 : end - start);
    section.replace(QRegularExpression(QStringLiteral("\\s*\\n\\s*")), QStringLiteral(" "));
    QSet<QString> entries;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    static const QRegularExpression fileName(QStringLiteral("^\\S+\\.[A-Za-z]{2,4}$"));
    for (auto match = quoted.globalMatch(section); match.hasNext();) {
        const QString entry = match.next().captured(1);
        if (!fileName.match(entry).hasMatch())
            entries.insert(entry);
    }
    return entries;
}

QStringList programSources()
{
    QStringList texts;
    for (const char *folder : {"foundation", "stats", "table", "speciesdb", "commands", "dialogs", "app",
                               "analyses", "graphs"}) {
        QDir dir(sourceDir() + QLatin1Char('/') + QLatin1String(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
            texts << readText(dir.filePath(name));
    }
    return texts;
}

TextMap catalogueDialogs(const QStringList &catalogueLines)
{
    const QString languages = catalogueLanguages(catalogueLines);
    if (languages.isEmpty())
        return {};
    TextMap dialogs, menus, messages;
    parseCatalogue(catalogueLines, languages.at(0), dialogs, menus, messages);
    return dialogs;
}

QStringList catalogueDescriptors(const QStringList &catalogueLines)
{
    return catalogueDialogs(catalogueLines).values();
}

namespace {

// The literal at `at` (its opening quote) with its escapes read; `at` ends after its closing quote.
QString readLiteral(const QString &source, qsizetype &at)
{
    QString text;
    for (++at; at < source.size() && source.at(at) != QLatin1Char('"'); ++at) {
        QChar c = source.at(at);
        if (c == QLatin1Char('\\') && at + 1 < source.size()) {
            c = source.at(++at);
            if (c == QLatin1Char('n'))
                c = QLatin1Char('\n');
            else if (c == QLatin1Char('t'))
                c = QLatin1Char('\t');
        }
        text += c;
    }
    ++at;
    return text;
}

// Where the next string literal of the source starts at or after `at`, past comments and
// character literals; -1 when there is none.
qsizetype nextLiteral(const QString &source, qsizetype at)
{
    while (at < source.size()) {
        const QChar c = source.at(at);
        if (c == QLatin1Char('"'))
            return at;
        if (source.mid(at, 2) == QLatin1String("//")) {
            at = source.indexOf(QLatin1Char('\n'), at);
            if (at < 0)
                return -1;
        } else if (source.mid(at, 2) == QLatin1String("/*")) {
            at = source.indexOf(QLatin1String("*/"), at);
            if (at < 0)
                return -1;
            at += 2;
        } else if (c == QLatin1Char('\'')) {
            at += source.mid(at, 4).startsWith(QLatin1String("'\\")) ? 4 : 3;
        } else {
            ++at;
        }
    }
    return -1;
}

// Every run of string literals of the source, joined where only a concatenation stands
// between them.
QStringList literalRuns(const QString &source)
{
    // What may stand between two literals of one text: blanks, or the end of one literal
    // macro, a "+" and the start of the next.
    static const QRegularExpression glue(QStringLiteral(
        "^\\s*(?:\\)\\s*\\+\\s*(?:QStringLiteral|QLatin1String|QString::fromUtf8)\\(\\s*)?$"));
    QStringList runs;
    QString run;
    qsizetype runEnd = -1;
    for (qsizetype at = nextLiteral(source, 0); at >= 0; at = nextLiteral(source, at)) {
        const bool joined = runEnd >= 0 && glue.match(source.mid(runEnd, at - runEnd)).hasMatch();
        if (!joined && runEnd >= 0) {
            runs << run;
            run.clear();
        }
        run += readLiteral(source, at);
        runEnd = at;
    }
    if (runEnd >= 0)
        runs << run;
    return runs;
}

}   // namespace

QStringList sourceDescriptors(const QString &source)
{
    static const QRegularExpression header(QStringLiteral("\\$(?:---|\\+\\+\\+|///)"));
    QStringList descriptors;
    for (const QString &run : literalRuns(source))
        if (run.contains(header))
            descriptors << run;
    return descriptors;
}

QStringList insertedDescriptors(const QString &source, const TextMap &dialogTexts)
{
    static const QRegularExpression keyList(QStringLiteral("^[A-Za-z]\\w*(?:,[A-Za-z]\\w*)*$"));
    static const QRegularExpression tagsOnly(QStringLiteral("^(?:<[^<>]*>)+$"));
    const QStringList runs = literalRuns(source);
    QStringList disabling;
    for (const QString &run : runs) {
        const QStringList items = run.split(QLatin1Char(';'));
        if (std::any_of(items.cbegin(), items.cend(), [](const QString &item) {
                return tagsOnly.match(item).hasMatch() && item.contains(QLatin1String("<disable>"));
            }))
            disabling << run;
    }
    QStringList descriptors;
    for (const QString &keys : runs) {
        if (!keyList.match(keys).hasMatch())
            continue;
        QString text;
        bool known = true;
        for (const QString &key : keys.split(QLatin1Char(','))) {
            known = known && dialogTexts.contains(key);
            text += dialogTexts.value(key);
        }
        const qsizetype markers = text.count(QLatin1String("<insert>"));
        if (!known || markers == 0)
            continue;
        for (const QString &items : std::as_const(disabling))
            if (items.count(QLatin1Char(';')) + 1 == markers)
                descriptors << lookupCatalogueText(dialogTexts, {}, {}, TextDialog, keys, items, QString());
    }
    return descriptors;
}

QStringList descriptorGaps(const QString &descriptor)
{
    // A descriptor written in pieces may start inside a group or with its title: a title
    // and a group of labels in front take whatever stands before its first group header.
    QStringList gaps;
    for (const GroupSpec &group : planChoice(QStringLiteral("Gaps;$---Label;;") + descriptor).groups) {
        for (const EntrySpec &entry : group.entries) {
            // A button without a function of its own whose label keeps the placeholder.
            const bool idleButton = group.kind == ButLabKind && entry.functions[1].isEmpty() && !entry.hasLabel;
            // A choice shown disabled that nothing enables: the user cannot choose it, or,
            // ticked, cannot choose otherwise.
            const bool disabled = entry.disabled && entry.functions[0].isEmpty();
            const QString text = entry.text.simplified();
            if ((idleButton || disabled) && !text.isEmpty())
                gaps << text;
        }
    }
    return gaps;
}
