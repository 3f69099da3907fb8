// Table document: writing the table, an export or the long list to a file or the clipboard.
#include "lombuf.h"

#include "clipboarddata.h"
#include "filerequest.h"
#include "fileprompts.h"
#include "interaction.h"
#include "memoryshortage.h"
#include "safefile.h"
#include "textbytes_codec.h"
#include "textfiles.h"


#include <cerrno>
#include <new>

namespace {

const QString Tab = QStringLiteral("\t");

// A TAB-separated text written with the delimiter and qualifier, line by line.
QString delimitedText(const QString &tabText, const QString &delimiter, const QString &qualifier)
{
    if (delimiter == Tab && qualifier.isEmpty())
        return tabText;
    QString out;
    out.reserve(tabText.size());
    QList<QStringList> row = filledListOrThrow<QList<QStringList>>(1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype stop = tabText.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = stop < 0 ? tabText.size() : stop;
        row.first() = QStringView(tabText).mid(start, end - start).toString().split(Tab);
        LomBuf::quoteCells(delimiter, qualifier, row);
        out += row.first().join(delimiter);
        if (stop < 0)
            return out;
        out += QLatin1Char('\n');
        start = stop + 1;
    }
}

// Tells why the file was not written; memory that ran out inside the file's own steps is told
// as any other shortage.
void tellUnwritten(FileRequest &req, const SafeFile &file)
{
    if (file.reason() == fileErrorReason(ENOMEM)) {
        req.outOfMemory = true;
        tellFileProblem(saveOutOfMemoryMessage(req.name));
    } else {
        tellFileProblem(file.problem());
    }
}

}   // namespace

bool LomBuf::writeFile(FileRequest *req, const QString &backupPath)
{
    auto writeWhole = [&] {
        const TableExtent extent = req->trim ? getUsedExtent() : TableExtent{};
        BusyCursor busy;
        TextEncoder encode(req->encoding);
        SafeFile file(req->name);
        bool written = true;
        auto openFile = [&] {
            written = file.open();
            return written;
        };
        auto writeBytes = [&](QByteArrayView bytes) {
            if (written)
                written = file.write(bytes);
        };

        if (req->mode == SaveAs && !req->clipboard) {
            // The table file is written in pieces as it is built, so that a big table needs
            // no second copy of itself as one text; the pieces' room is made before the
            // first is written.
            if (openFile())
                streamTableText(extent, req->delimiter, req->qualifier, encode, writeBytes);
        } else {
            QString text;
            switch (req->mode) {
            case 3:
                text = buildText(RlomCell(), nullptr, extent, TableForm, req->delimiter, req->qualifier);
                break;
            // The long list and the transposed export move cells about: they are arranged
            // between TABs and take the delimiter and qualifier afterwards, so that a quoted
            // cell holding the delimiter (a decimal comma in a CSV file) stays one cell.
            case 11:
                text = delimitedText(exportLongList(buildText(RlomCell(), nullptr, extent, LongListForm, Tab, QString()), Tab),
                                     req->delimiter, req->qualifier);
                break;
            case 10:
                text = delimitedText(transposeText(buildText(RlomCell(), nullptr, extent, ExportForm, Tab, QString()), Tab),
                                     req->delimiter, req->qualifier);
                break;
            default:
                text = buildText(RlomCell(), nullptr, extent, ExportForm, req->delimiter, req->qualifier);
                break;
            }
            if (req->clipboard) {
                putTextOnClipboard(text);
                return true;
            }
            if (openFile())
                writeBytes(encode(text));
        }
        // A file that cannot be written whole is reported, not passed off as saved; the old
        // file and its backup are then as they were.
        if (!(written && file.commit(backupPath))) {
            tellUnwritten(*req, file);
            return false;
        }
        // Written, but not every character as itself: the user learns which became "?".
        if (encode.lostCharacters())
            showMessage(unheldCharactersMessage(req->name, encode), QString());
        return true;
    };
    try {
        return writeWhole();
    } catch (const std::bad_alloc &) {
        if (req->clipboard)
            throw;
        // Memory ran out before the new file took the old one's place (the commit finishes
        // what it began), and the new file went with the writer: the old file and its
        // backup are as they were.
        req->outOfMemory = true;
        tellFileProblem(saveOutOfMemoryMessage(req->name));
        return false;
    }
}
