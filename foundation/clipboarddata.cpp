// Text and pictures put on the clipboard as the finished bytes a pasting program receives, so that a paste elsewhere asks this program for no memory.
#include "clipboarddata.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMetaType>
#include <QMimeData>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

const QString TextFormat = QStringLiteral("text/plain");
const QString PictureFormat = QStringLiteral("image/png");

// Data of one format, made whole before it is handed to Qt: a request for it, from another
// program through the event loop or from this program, gets the bytes as they are, which
// takes no memory. Only a request for the text as a string converts, and answers nothing
// when that cannot be had.
class FinishedData : public QMimeData {
public:
    FinishedData(const QString &format, QByteArray bytes) : format_(format), bytes_(std::move(bytes))
    {
        formats_.append(format_);
    }

    bool hasFormat(const QString &mimeType) const override { return mimeType == format_; }
    QStringList formats() const override { return formats_; }

    // The text of the bytes; throws std::bad_alloc when there is no room for it.
    QString text() const { return QString::fromUtf8(bytes_); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType != format_)
            return QVariant();
        if (type.id() == QMetaType::QString && format_ == TextFormat) {
            // Asked by Qt's event loop as often as by this program: nothing escapes from here.
            try {
                return QVariant(text());
            } catch (...) {
                return QVariant();
            }
        }
        return QVariant(bytes_);
    }

private:
    QString format_;
    QByteArray bytes_;
    QStringList formats_;
};

QClipboard *clipboardOr(QClipboard *clipboard)
{
    return clipboard ? clipboard : QGuiApplication::clipboard();
}

void putOnClipboard(const QString &format, QByteArray bytes, QClipboard *clipboard)
{
    QClipboard *target = clipboardOr(clipboard);
    if (!target)
        return;
    auto *data = new FinishedData(format, std::move(bytes));
    // The clipboard takes the data over.
    target->setMimeData(data);
}

// The text in UTF-8, in a block of exactly its size. Qt's own encoding of a whole text asks
// for three bytes a character and keeps that block; encoded in pieces, each piece's block goes
// again at once, and the whole takes no more room than the bytes it holds.
constexpr qsizetype PieceLength = qsizetype(1) << 20;

QByteArray utf8Bytes(const QString &text)
{
    const auto forEachPiece = [&text](const auto &take) {
        for (qsizetype at = 0; at < text.size();) {
            qsizetype n = std::min(PieceLength, text.size() - at);
            // A pair of surrogates stays in one piece.
            if (at + n < text.size() && text.at(at + n - 1).isHighSurrogate())
                --n;
            take(QStringView(text).mid(at, n).toUtf8());
            at += n;
        }
    };
    qsizetype size = 0;
    forEachPiece([&size](const QByteArray &piece) { size += piece.size(); });
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    forEachPiece([&out](const QByteArray &piece) {
        std::memcpy(out, piece.constData(), size_t(piece.size()));
        out += piece.size();
    });
    return bytes;
}

}   // namespace

void putTextOnClipboard(const QString &text, QClipboard *clipboard)
{
    putOnClipboard(TextFormat, utf8Bytes(text), clipboard);
}

void putImageOnClipboard(const QImage &image, QClipboard *clipboard)
{
    if (image.isNull())
        throw std::bad_alloc();
    // A PNG holds its rows with a byte each before them, compressed; where they do not
    // compress, a little more. The block is that large from the start, so that the encoder,
    // inside the image library, never has to ask for more.
    const qint64 rows = image.sizeInBytes() + image.height();
    QByteArray bytes;
    bytes.reserve(rows + rows / 64 + (qint64(64) << 10));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::bad_alloc();
    buffer.close();
    bytes.squeeze();
    putOnClipboard(PictureFormat, std::move(bytes), clipboard);
}

QString clipboardText(const QClipboard *clipboard)
{
    const QClipboard *source = clipboard ? clipboard : QGuiApplication::clipboard();
    if (!source)
        return QString();
    if (const auto *finished = dynamic_cast<const FinishedData *>(source->mimeData()))
        return finished->hasFormat(TextFormat) ? finished->text() : QString();
    return source->text();
}
