// Command layer: the only place that reads and writes the system clipboard (copy and paste).
#include "lombufinterface.h"

#include <QClipboard>
#include <QGuiApplication>

#include "interaction.h"
#include "lombuf.h"

namespace {

QClipboard *clipboardOr(QClipboard *clipboard)
{
    return clipboard ? clipboard : QGuiApplication::clipboard();
}

}   // namespace

void LomBufInterface::copyToClipboard(const RlomCell &viewCell, QClipboard *clipboard)
{
    const BusyCursor busy;
    const RlomCell at = toTableCell(viewCell);
    clipWritten = true;
    const QString text = buf->buildText(at, &clipKind, TableExtent{-1, -1, -1}, LomBuf::CopyForm,
                                        QStringLiteral("\t"), QString());
    clipboardOr(clipboard)->setText(text);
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
    pasteText(request, readsText ? clipboardOr(clipboard)->text() : QString());
}
