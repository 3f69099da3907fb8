// Table-file commands: converting several chosen files in one run, each through a temporary document.
#include "tablefilecommands.h"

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

// The output of each chosen file beside it: the prefix, the name without its last extension
// and the suffix. Two chosen files of one name but for their extensions (x.csv, x.txt) would
// give the same output, and an output may be another chosen file: those take their whole
// file name (import_x.csv.tab, import_x.txt.tab). A file chosen twice is converted once; an
// output that still meets another, or a chosen file, is refused by name before anything is
// written.
QList<Conversion> outputsOf(const QStringList &files, const QString &prefix, const QString &suffix)
{
    QStringList sources;
    for (const QString &path : files)
        if (!sources.contains(path))
            sources.append(path);
    const auto outputOf = [&](const QString &path, bool whole) {
        const QFileInfo info(path);
        return info.path() + prefix + (whole ? info.fileName() : baseName(info.fileName())) + suffix;
    };
    const auto clashes = [&sources](const QStringList &outputs, qsizetype i) {
        return outputs.count(outputs.at(i)) > 1 || sources.contains(outputs.at(i));
    };
    QStringList outputs;
    for (const QString &path : sources)
        outputs.append(outputOf(path, false));
    QStringList named = outputs;
    for (qsizetype i = 0; i < sources.size(); ++i)
        if (clashes(outputs, i))
            named[i] = outputOf(sources.at(i), true);
    QList<Conversion> conversions;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const bool refused = clashes(named, i);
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
// files not converted, whose reasons were told one by one.
QString conversionSummary(const QList<Conversion> &done, const QStringList &failed)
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
    return text;
}

}   // namespace

bool convertTableFiles(QChar code, FileRequest *req, lomSettings *settings, const QString &folder)
{
    // What each kind reads and writes is decided here by the code: an import reads text in
    // its form and the chosen encoding; every other kind reads the program's own table files,
    // UTF-8 as every table file. An export writes its form in the chosen encoding, the tables
    // saved from the export dialog that encoding as well; the tables an open or import
    // writes are the program's own, UTF-8.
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

    FileRequest reading = *req;
    reading.severalFiles = false;
    reading.clipboard = false;
    reading.mode = importing ? req->mode : OpenTable;
    reading.encoding = importing ? req->encoding : TextEncoding::Utf8;
    FileRequest writing = reading;
    writing.mode = export_ ? req->mode : SaveAs;
    writing.encoding = opening ? TextEncoding::Utf8 : req->encoding;
    const QString prefix = opening ? QStringLiteral("/import_") : QStringLiteral("/export_");
    const QString suffix = export_ ? QStringLiteral(".txt") : QStringLiteral(".tab");

    QList<Conversion> done;
    QStringList failed;
    for (const Conversion &c : outputsOf(files, prefix, suffix)) {
        if (c.output.isEmpty()) {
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
            LomBuf doc(settings, nullptr);
            return openTableFileChecked(&doc, settings, &read, &loaded) && loaded
                   && saveTableFile(&doc, settings, &write);
        }();
        // Memory ran out and the user was told: the run ends there, as a single import or
        // export does, and the window does no more work that would run short again.
        if (read.outOfMemory || write.outOfMemory || shortagesTold() != shortagesBefore) {
            req->outOfMemory = true;
            return false;
        }
        if (converted)
            done.append(c);
        else
            failed.append(c.source);
    }
    showMessage(conversionSummary(done, failed), QStringLiteral("Mehrere Dateien einzeln umwandeln"));
    return false;
}
