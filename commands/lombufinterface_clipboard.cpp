// Command layer: the only place that reads and writes the system clipboard (copy and paste).
#include "lombufinterface.h"

#include "clipboarddata.h"
#include "interaction.h"
#include "lombuf.h"

void LomBufInterface::copyToClipboard(const RlomCell &viewCell, QClipboard *clipboard)
{
    const BusyCursor busy;
    const RlomCell at = toTableCell(viewCell);
    int kind = clipKind;
    const QString text =
        buf->buildText(at, &kind, TableExtent{-1, -1, -1}, LomBuf::CopyForm, QStringLiteral("\t"), QString());
    // The clipboard tells of its change while the data is handed over; a copy that could not
    // be made leaves the clipboard, and what this layer knows of it, as they were.
    clipWritten = true;
    try {
        putTextOnClipboard(text, clipboard);
    } catch (...) {
        clipWritten = false;
        throw;
    }
    clipKind = kind;
}

void LomBufInterface::noteClipboardChanged()
{
    if (!clipWritten)
        clipKind = ClipForeign;
    clipWritten = false;
}

void LomBufInterface::paste(EditRequest *request, QClipboard *clipboard)
{
    const BusyCursor busy;
    // Only targets that write lines read the clipboard.
    const bool readsText = request && request->what != InsertRows && request->what != InsertColumns
                           && request->what != InsertCells;
    pasteText(request, readsText ? clipboardText(clipboard) : QString());
}
