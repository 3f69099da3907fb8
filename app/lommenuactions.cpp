// The common run of a command dialog and the reopen dialog of the file commands.
#include "lommenuactions.h"

#include <algorithm>

#include <QRegularExpression>

#include "choicedescriptor.h"
#include "choicerequest.h"
#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "lommenuactions_run.h"
#include "tablefilecommands.h"
#include "textcatalogue.h"

// A command's dialog is described by one text of items separated by semicolons, the title first.
// runCommandDialog fetches that text from the settings and hands it to runChoiceDialog, which
// returns the answers only after OK and an empty optional otherwise. The two preset functions
// rewrite such a text, so they have to be applied before the dialog is opened. The reopen command
// shows the whole path, from a list put into the request to the chosen row.
std::optional<ChoiceResult> runCommandDialog(ChoiceRequest &request, const QString &keys,
                                             lomSettings *settings, QWidget *parent,
                                             const QString &insertItems, const QString &replaceItems)
{
    request.descriptor = settings->lookupText(TextDialog, keys, insertItems, replaceItems);
    return runChoiceDialog(request, settings, parent);
}

QString withTitlePresets(const QString &descriptor, const QString &presets)
{
    if (presets.isEmpty())
        return descriptor;
    // The title reaches to the first semicolon; without one the whole descriptor is title.
    const qsizetype end = descriptor.indexOf(QLatin1Char(';'));
    QString title = end < 0 ? descriptor : descriptor.left(end);
    static const QRegularExpression tags(QStringLiteral("<(setRadio|setChecks)[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator given = tags.globalMatch(presets);
    while (given.hasNext()) {
        const QString name = given.next().captured(1);
        // A tag kind given in the presets is first taken out of the title, so that it does not
        // stand there twice: "<setRadio 2>" on "<setRadio 0>Sort;a" gives "<setRadio 2>Sort;a". A
        // kind the presets lack keeps its old tag.
        title.remove(QRegularExpression(QLatin1Char('<') + name + QStringLiteral("[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption));
    }
    return presets + title + (end < 0 ? QString() : descriptor.mid(end));
}

namespace {

bool fitsAnEntry(const QString &text)
{
    // These three characters delimit tags and items; inside a preset they would break up the
    // descriptor.
    return !text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>')) && !text.contains(QLatin1Char(';'));
}

// A Line entry with `text` as its preset: its tags stay, the text it held goes.
QString lineEntryWith(const QString &item, const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString tags;
    QRegularExpressionMatchIterator found = tag.globalMatch(item);
    while (found.hasNext())
        tags += found.next().captured(0);
    return tags + text;
}

}   // namespace

// Walks the items once, remembering the kind of the current group. The texts are used up in entry
// order across all groups, so both lists must follow the order of the descriptor.
QString withEntryPresets(const QString &descriptor, const QStringList &lineTexts, const QStringList &comboTexts)
{
    QStringList items = splitDescriptor(descriptor);
    int kind = UnknownKind;
    bool groupTitle = false;
    int boxes = 1;   // of each Combo entry of the group, as a "<repeat n>" item sets it
    qsizetype line = 0;
    qsizetype combo = 0;
    for (qsizetype i = 1; i < items.size(); ++i) {
        QString &item = items[i];
        const GroupHeader header = readGroupHeader(item);
        // The first group's header is read as one whatever its mark, as the dialog reads it.
        if (i == 1 || header.mark != GroupHeader::NotHeader) {
            kind = i == 1 ? kindCode(item.mid(4)) : header.kind;
            groupTitle = true;
            boxes = 1;
            continue;
        }
        if (groupTitle) {
            groupTitle = false;
            continue;
        }
        DescriptorTag repeat(item);
        if (extractTag(QStringLiteral("repeat"), repeat)) {
            // An unreadable or negative number counts as 0; the Combo entries after it then take
            // no texts.
            boxes = std::max(repeat.arguments.toInt(), 0);
            continue;
        }
        if (kind == LineKind) {
            const QString text = lineTexts.value(line);
            // The position advances even when the text is rejected, which keeps later entries
            // aligned. The size test keeps entries beyond the list as they are, whereas an empty
            // text within it clears its entry.
            if (line++ < lineTexts.size() && fitsAnEntry(text))
                item = lineEntryWith(item, text);
        } else if (kind == ComboKind) {
            // One text for every box of the entry: the tag sets them all.
            const QStringList texts = comboTexts.mid(combo, boxes);
            combo += boxes;
            // With three boxes, "a", "a", "a" gives "<default a>", while "a", "a", "b" or a list
            // that ends early leaves the entry alone. The test for boxes above 0 guards first()
            // against an empty list.
            if (texts.size() == boxes && boxes > 0 && texts.count(texts.first()) == boxes && fitsAnEntry(texts.first()))
                item = QStringLiteral("<default ") + texts.first() + QLatin1Char('>') + item;
        }
    }
    return items.join(QLatin1Char(';'));
}

std::optional<ChoiceResult> runChoiceDialog(ChoiceRequest &request, lomSettings *settings,
                                            QWidget *parent)
{
    if (request.descriptor.isEmpty())
        return std::nullopt;
    lomChoice *dialog = openChoice(request, settings, nullptr, nullptr, nullptr, parent, true);
    if (!dialog)
        return std::nullopt;
    const ChoiceResult answers = *dialog;
    // The answers are copied; the dialog is not needed any more.
    dialog->deleteLater();
    if (answers.resultFlag != ChoiceOk)
        return std::nullopt;
    return answers;
}

bool lomMenuActions::dlgDateiWiederOeffnen(LomBufInterface *buf, lomSettings *settings, QWidget *parent, bool *memoryTold)
{
    if (!parent)
        return false;
    const QStringList history = settings->getHistoryList(QStringLiteral("FileHistory"));
    ChoiceRequest request;
    // The request holds only a pointer, so the list has to outlive the dialog.
    request.itemLists[0] = &history;
    const auto answers = runCommandDialog(
        request, QStringLiteral("DateiWiederOeffnenTit,DateiWiederOeffnenTool,DateiWiederOeffnenList"),
        settings, nullptr);
    if (!answers)
        return false;
    bool isNumber = false;
    // The first of the comma-separated rows counts: "3,5" gives 3. Text that is no number falls
    // back to row 0, the first entry, while a negative row is refused below.
    int row = answers->listRows.section(QLatin1Char(','), 0, 0).toInt(&isNumber);
    if (!isNumber)
        row = 0;
    // With an empty history or no current row nothing is opened.
    if (row < 0 || row >= history.size())
        return false;
    FileRequest file;
    file.name = history.at(row);
    file.mode = OpenNamed;
    openTableFile(buf->document(), settings, &file);
    if (memoryTold)
        *memoryTold = file.outOfMemory;
    // True means that an entry was handed to the reader, not that the file was loaded.
    return true;
}
