// The graph window's layout files and picture export: twenty graph settings to and from a
// text file, the visible view to an image file or the clipboard.
#include "lomgraph.h"

#include "graphsettings.h"
#include "interaction.h"
#include "messages.h"
#include "safefile.h"
#include "lomsettings.h"
#include "textfiles.h"
#include "textfunctions.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPixmap>

namespace {

const QString LayoutFilter = QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)");
const QString PictureFilter = QStringLiteral("Bilddateien (*.bmp *.jpeg *.png);;alle Dateien (*.*)");

QString askFile(FileDialogRequest::Mode mode, const QString &caption, const QString &filter,
                QWidget *parent)
{
    FileDialogRequest request;
    request.mode = mode;
    request.caption = caption;
    request.filter = filter;
    request.parent = parent;
    return interaction().chooseFiles(request).value(0);
}

}   // namespace

void lomGraph::on_actLaySpeichern()
{
    const QString path = askFile(FileDialogRequest::SaveFile, QStringLiteral("Layout speichern"),
                                 LayoutFilter, this);
    if (path.isEmpty())
        return;
    writeTextFile(path, layoutFileText(*settings), false);
}

void lomGraph::on_actLayEinlesen()
{
    const QString path = askFile(FileDialogRequest::OpenFile,
                                 QStringLiteral("Graph (Daten) einlesen"), LayoutFilter, this);
    if (path.isEmpty())
        return;
    QStringList lines;
    if (!readTextLines(path, lines))
        return;
    const QStringList outOfRange = readLayoutLines(*settings, lines);
    if (!outOfRange.isEmpty())
        showMessage(lomSettings::outOfRangeNotice(path, outOfRange), QStringLiteral("Layout"), this);
    applyStoredGeometry();
}

void lomGraph::on_actGraphSpeichern()
{
    const QString path = askFile(FileDialogRequest::SaveFile,
                                 QStringLiteral("Graph (Bild) speichern"), PictureFilter, this);
    if (path.isEmpty())
        return;
    // Encoded in memory and written whole, so that a failed save never leaves half a
    // picture over an older one, and is told.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    SafeFile file(path);
    if (!(view->grab().save(&buffer, format.constData()) && file.open() && file.write(bytes) && file.commit()))
        showMessage(file.problem(), QString());
}

void lomGraph::on_actGraphKopieren()
{
    QGuiApplication::clipboard()->setPixmap(view->grab(), QClipboard::Clipboard);
}
