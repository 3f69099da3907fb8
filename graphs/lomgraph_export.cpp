// The graph window's layout files and picture export: twenty graph settings to and from a
// text file, the visible view to an image file or the clipboard.
#include "lomgraph.h"

#include "clipboarddata.h"
#include "graphsettings.h"
#include "interaction.h"
#include "lombuf.h"
#include "memoryshortage.h"
#include "messages.h"
#include "safefile.h"
#include "lomsettings.h"
#include "textfiles.h"
#include "textfunctions.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>

namespace {

const QString LayoutFilter = QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)");
const QString PictureFilter = QStringLiteral("Bilddateien (*.bmp *.jpeg *.png);;alle Dateien (*.*)");

QString askFile(FileDialogRequest::Mode mode, const QString &caption, const QString &filter,
                QWidget *parent, const QString &folder = QString())
{
    FileDialogRequest request;
    request.mode = mode;
    request.caption = caption;
    request.directory = folder;
    request.filter = filter;
    request.parent = parent;
    return interaction().chooseFiles(request).value(0);
}

// The suffixes the picture filter offers ("bmp", "jpeg", "png"): the formats written.
QStringList pictureSuffixes()
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    QStringList suffixes;
    for (auto match = pattern.globalMatch(PictureFilter.section(QStringLiteral(";;"), 0, 0)); match.hasNext();)
        suffixes << match.next().captured(1);
    return suffixes;
}

// ".bmp, .jpeg oder .png"
QString suffixList(const QStringList &suffixes)
{
    QStringList dotted;
    for (const QString &suffix : suffixes)
        dotted << QLatin1Char('.') + suffix;
    const QString last = dotted.isEmpty() ? QString() : dotted.takeLast();
    return dotted.isEmpty() ? last : dotted.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last;
}

// The folder of the table the graph shows (for a legend window, that of its graph); empty
// when the graph shows none.
QString graphTableFolder(const lomGraph &graph)
{
    const lomGraph *shown = graph.table ? &graph : qobject_cast<const lomGraph *>(graph.parentWidget());
    return shown && shown->table ? shown->table->dialogFolder() : QString();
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
    if (!readTextLines(path, lines, FileKind::Program, IfAbsent::Tell))
        return;
    const QStringList outOfRange = readLayoutLines(*settings, lines);
    if (!outOfRange.isEmpty())
        showMessage(lomSettings::outOfRangeNotice(path, outOfRange), QStringLiteral("Layout"), this);
    applyStoredGeometry();
}

void lomGraph::on_actGraphSpeichern()
{
    const QString path = askFile(FileDialogRequest::SaveFile, QStringLiteral("Graph (Bild) speichern"),
                                 PictureFilter, this, graphTableFolder(*this));
    if (path.isEmpty())
        return;
    // The format follows the suffix; a name without one of the offered suffixes is no
    // failed write but a format not written, and is told as such.
    const QStringList suffixes = pictureSuffixes();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffixes.contains(suffix)) {
        showMessage(QStringLiteral("Bild nicht gespeichert: der Name %1 endet nicht auf %2.\n"
                                   "Nur in diesen Formaten schreibe ich Bilder.")
                        .arg(path, suffixList(suffixes)),
                    QString());
        return;
    }
    // Encoded in memory and written whole, so that a failed save never leaves half a
    // picture over an older one, and is told. The picture renders the window anew, which
    // may build what it has not shown yet: its room is made sure of first, as for a window.
    requireRoom();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = suffix.toLatin1();
    SafeFile file(path);
    if (!(view->grab().save(&buffer, format.constData()) && file.open() && file.write(bytes) && file.commit()))
        showMessage(file.problem(), QString());
}

void lomGraph::on_actGraphKopieren()
{
    // The picture renders the window anew (see on_actGraphSpeichern) into pixels of the view's
    // size, which are encoded as they are handed over: the room for both is made sure of first.
    const QSizeF pixels = QSizeF(view->size()) * view->devicePixelRatioF();
    const double pictureBytes = 4.0 * pixels.width() * pixels.height();
    requireRoom(WindowRoomBytes + std::size_t(3.0 * pictureBytes));
    putImageOnClipboard(view->grab().toImage());
}
