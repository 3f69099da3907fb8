// Table-file commands: converting several chosen files in one run, each through a temporary document.
#include "tablefilecommands.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "filerequest.h"
#include "interaction.h"
#include "lombuf.h"
#include "memoryrefusal.h"
#include "messages.h"
#include "sharedconstants_base.h"
#include "textfunctions.h"

namespace {

// One chosen file and the file it becomes; `output` empty when it is not converted.
struct Conversion {
    QString source;
    QString output;
};

// Where the system puts what is written under the path, and finds what is read there: the
// file the links lead to, in its folder as the system names it (without "." or ".." and
// through the links of the folders), also where no file is there yet.
QString placeOf(const QString &path)
{
    QFileInfo info(path);
    // A link to nothing yet is written through as well: the file appears where it leads. A
    // circle of links is left after as many links as the system follows.
    for (int links = 0; links < 40 && info.isSymLink() && !info.exists(); ++links)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
}

// The output of each chosen file beside it: the prefix, the name without its last extension
// and the suffix. Two chosen files of one name but for their extensions (x.csv, x.txt) would
// give the same output, and an output may be another chosen file: those take their whole
// file name (import_x.csv.tab, import_x.txt.tab). Files and outputs are compared where the
// system puts them, so that "sub/../x.csv" is "x.csv" and a link is the file it leads to. A
// file chosen twice is converted once; an output that still meets another, or a chosen file,
// is refused by name before anything is written.
QList<Conversion> outputsOf(const QStringList &files, const QString &prefix, const QString &suffix)
{
    QStringList sources;
    QStringList sourcePlaces;
    for (const QString &path : files) {
        const QString place = placeOf(path);
        if (!sourcePlaces.contains(place)) {
            sources.append(path);
            sourcePlaces.append(place);
        }
    }
    const auto outputOf = [&](const QString &path, bool whole) {
        const QFileInfo info(path);
        return info.path() + prefix + (whole ? info.fileName() : baseName(info.fileName())) + suffix;
    };
    const auto clashes = [&sourcePlaces](const QStringList &places, qsizetype i) {
        return places.count(places.at(i)) > 1 || sourcePlaces.contains(places.at(i));
    };
    QStringList outputs;
    QStringList places;
    for (const QString &path : sources) {
        outputs.append(outputOf(path, false));
        places.append(placeOf(outputs.last()));
    }
    QStringList named = outputs;
    QStringList namedPlaces = places;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (clashes(places, i)) {
            named[i] = outputOf(sources.at(i), true);
            namedPlaces[i] = placeOf(named.at(i));
        }
    }
    QList<Conversion> conversions;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const bool refused = clashes(namedPlaces, i);
        if (refused)
            showMessage(QStringLiteral("Die Datei ") + sources.at(i)
                            + QStringLiteral(" wird nicht umgewandelt: ihr Ergebnis ") + named.at(i)
                            + QStringLiteral(" wäre zugleich das einer anderen gewählten Datei oder eine gewählte "
                                             "Datei selbst."),
                        QString());
        conversions.append(Conversion{sources.at(i), refused ? QString() : named.at(i)});
    }
    return conversions;
}

// What the run tells at its end: the files converted, each with its output's name, and the
// files not converted, whose reasons were told one by one; `stopped` when memory that ran
// out (told before) ended the run.
QString conversionSummary(const QList<Conversion> &done, const QStringList &failed, bool stopped)
{
    const qsizetype total = done.size() + failed.size();
    QString text;
    if (failed.isEmpty())
        text = total == 1 ? QStringLiteral("Ich habe die Datei umgewandelt:")
                          : QStringLiteral("Ich habe die %1 Dateien umgewandelt:").arg(total);
    else if (done.isEmpty())
        text = total == 1 ? QStringLiteral("Ich habe die Datei nicht umgewandelt:")
                          : QStringLiteral("Ich habe keine der %1 Dateien umgewandelt:").arg(total);
    else
        text = QStringLiteral("Ich habe %1 von %2 Dateien umgewandelt:").arg(done.size()).arg(total);
    for (const Conversion &c : done)
        text += QLatin1Char('\n') + c.source + QStringLiteral(" → ") + QFileInfo(c.output).fileName();
    if (!failed.isEmpty() && !done.isEmpty())
        text += QStringLiteral("\nNicht umgewandelt:");
    for (const QString &path : failed)
        text += QLatin1Char('\n') + path;
    if (stopped)
        text += QStringLiteral("\nDer Arbeitsspeicher reichte nicht: die Umwandlung endete vor den übrigen Dateien.");
    return text;
}

}   // namespace

bool convertTableFiles(QChar code, FileRequest *req, lomSettings *settings, const QString &folder,
                       lomArtDbModel *artDb)
{
    // What each kind reads and writes is decided here by the code. An import reads text in
    // its form, delimiter, qualifier and encoding; every other kind reads the program's own
    // table files as "Öffnen" reads them. The tables an open or import writes are the
    // program's own, written as "Speichern unter" writes a table, whatever delimiter the
    // import read: "Öffnen" reads them as the import read their source. An export writes its
    // form with the delimiter, qualifier and encoding chosen, the tables saved from the
    // export dialog as well.
    const bool importing = code == QLatin1Char('I');
    const bool opening = importing || code == QLatin1Char('O');
    const bool export_ = code == QLatin1Char('E');
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::OpenFiles;
    dialog.caption = QStringLiteral("Dateien öffnen");
    dialog.directory = folder;
    dialog.filter = importing && req->mode != OpenLineByLine ? SharedConstants::FileFilterTextCsv
                                                             : SharedConstants::FileFilterTables;
    const QStringList files = interaction().chooseFiles(dialog);
    if (files.isEmpty())
        return false;

    FileRequest reading = importing ? *req : tableFileRequest(OpenTable);
    reading.severalFiles = false;
    reading.clipboard = false;
    FileRequest writing = tableFileRequest(SaveAs);
    if (!opening) {
        writing = *req;
        writing.severalFiles = false;
        writing.clipboard = false;
        writing.mode = export_ ? req->mode : SaveAs;
    }
    const QString prefix = opening ? QStringLiteral("/import_") : QStringLiteral("/export_");
    const QString suffix = export_ ? QStringLiteral(".txt") : QStringLiteral(".tab");

    QList<Conversion> done;
    QStringList failed;
    bool stopped = false;
    for (const Conversion &c : outputsOf(files, prefix, suffix)) {
        if (stopped || c.output.isEmpty()) {
            failed.append(c.source);
            continue;
        }
        FileRequest read = reading;
        read.name = c.source;
        FileRequest write = writing;
        write.name = c.output;
        // The reader and the writer tell what kept a file from being read or written, with
        // its name and the reason; a file that was not loaded is not written: its output
        // would be an empty table, possibly over the output of an earlier run.
        const long shortagesBefore = shortagesTold();
        bool loaded = false;
        const bool converted = [&] {
            LomBuf doc(settings, artDb);
            return openTableFileChecked(&doc, settings, &read, &loaded) && loaded
                   && saveTableFile(&doc, settings, &write);
        }();
        if (converted)
            done.append(c);
        else
            failed.append(c.source);
        // Memory ran out and the user was told: the run ends there, as a single import or
        // export does, and does no more work that would run short again; the closing list
        // still tells what was converted and what not.
        if (read.outOfMemory || write.outOfMemory || shortagesTold() != shortagesBefore) {
            req->outOfMemory = true;
            stopped = true;
        }
    }
    showMessage(conversionSummary(done, failed, stopped), QStringLiteral("Mehrere Dateien einzeln umwandeln"));
    return false;
}
