// The builder's check-and-write run with its wait cursor, message boxes and save dialog, and the list text.
#include "lomartdbin.h"

#include <memory>

#include <QFile>

#include "interaction.h"
#include "messages.h"
#include "openfile.h"
#include "textfiles.h"

namespace {

const QChar Tab(QLatin1Char('\t'));

// A field of a record line: a TAB inside would split the line into more than nine fields,
// and a line break would end the record, and the reader would then drop the whole list;
// each is written as a blank.
QString fieldText(const QString &text)
{
    QString field = text;
    for (const QChar c : {Tab, QChar(u'\n'), QChar(u'\r')})
        field.replace(c, QLatin1Char(' '));
    return field;
}

}   // namespace

QString lomArtDbIn::speciesListText() const
{
    QString text = QStringLiteral("$ lstaggrsub\t") + fieldText(reservedWords.join(QLatin1Char(';')))
                   + QStringLiteral("\n$ taxname\tTaxon_name\ts\n$ plain\tTaxon_plain\ts"
                                    "\n$ hitax\tHigh_Taxa\ts\n$ status\tStatus\ts\n$ taxnr\tTaxon_ID\ti"
                                    "\n$ rank\tTaxon_rank\ti\n$ partof\tPart_of\ts\n$ synto\tSynonym_to\ti"
                                    "\n$ layer\tTaxon_layer\ts");
    // The reader takes every line that begins with '$' right after the header for another
    // header line; an empty line ends the header and is skipped, so a first taxon whose
    // name begins with '$' is read as the record it is.
    if (!records.isEmpty() && fieldText(records.first().taxname).startsWith(QLatin1Char('$')))
        text += QLatin1Char('\n');
    for (const ArtRecord &r : records) {
        text += QLatin1Char('\n');
        const QString *const fields[] = {&r.taxname, &r.plain, &r.hitax, &r.status, &r.taxnr,
                                         &r.rank, &r.partof, &r.synto, &r.layer};
        for (int i = 0; i < 9; ++i) {
            if (i > 0)
                text += Tab;
            text += fieldText(*fields[i]);
        }
    }
    return text;
}

bool lomArtDbIn::compareHigherTaxa(QStringList &errors) const
{
    Q_UNUSED(errors);
    for (const QString &text : higherTaxaMismatches())
        showMessage(text, QString());
    return true;
}

bool lomArtDbIn::checkAndWrite(const BuilderStatus &status, QStringList &errors)
{
    auto busy = std::make_unique<BusyCursor>();
    clearWorkLists();
    QString statusText = QStringLiteral("Neue Prüfung");
    const auto show = [&status](const QString &text) {
        if (status)
            status(text);
    };
    const auto append = [&](const QString &text) {
        statusText += text;
        show(statusText);
    };
    const auto failed = [&]() {
        busy.reset();
        append(QStringLiteral("\nFehler vorhanden"));
        return true;
    };

    show(statusText);
    errors.clear();
    errors << QStringLiteral("Fehlerliste") << QString();

    if (sourceFile.isEmpty()) {
        append(QStringLiteral("\nKeine Quelldatei angegeben"));
        errors << QStringLiteral("Keine Quelldatei angegeben. Ich kann nichts prüfen.");
        return failed();
    }
    // A source list that cannot be read would compile to an empty list and be written
    // over the user's file as if all had gone well.
    if (RegularFile source; openRegularFile(source, sourceFile) != OpenProblem::None) {
        append(QStringLiteral("\nQuelldatei nicht lesbar"));
        errors << QStringLiteral("Die Quelldatei ") + sourceFile
                      + QStringLiteral(" kann nicht gelesen werden. Ich kann nichts prüfen.");
        return failed();
    }
    bool anyField = false;
    for (const QString &mask : choices.fieldValues)
        anyField = anyField || mask.contains(QLatin1Char('1'));
    if (!anyField) {
        append(QStringLiteral("\nKeine Datenfelder gewählt."));
        errors << QStringLiteral("Keine Datenfelder gewählt. Ich kann nichts prüfen.");
        return failed();
    }
    if (!choices.taxName.contains(QLatin1Char('1'))) {
        append(QStringLiteral("\nKein Feld für die Artnamen gewählt"));
        errors << QStringLiteral("Kein Datenfeld für die Taxon-Namen gewählt.")
               << QStringLiteral("Ohne Artnamen kann ich keine Datenbank für Arten machen.");
        return failed();
    }

    append(QStringLiteral("\nDatenformate ..."));
    if (!checkDataFormats(errors) || !compileRecords(errors, status)) {
        // The compile showed texts of its own; the run's status text is shown again.
        return failed();
    }

    statusText = QStringLiteral("Datenbank überprüfen");
    append(QStringLiteral("\nTaxonomie, Synonymie ..."));
    if (!checkReferences(errors))
        return failed();

    append(QStringLiteral("\nHöhere Taxa ..."));
    compareHigherTaxa(errors);
    busy.reset();
    append(QStringLiteral("\nfertig"));

    FileDialogRequest request;
    request.mode = FileDialogRequest::SaveFile;
    request.caption = QStringLiteral("Datenbank schreiben");
    request.filter = QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)");
    const QStringList chosen = interaction().chooseFiles(request);
    const QString path = chosen.value(0);
    if (!path.isEmpty())
        writeTextFile(path, speciesListText(), false);
    return false;
}
