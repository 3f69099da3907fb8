// The icons compiled into the program, each decoded when it is first shown.
#include "icons.h"

#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include "hashtables.h"

namespace {

// An icon whose file is read and decoded when it is first painted or measured: the window
// sets some hundred icons on its actions at start, and only those of the toolbars shown are
// painted then. Copies share what was decoded.
class DecodedOnUse : public QIconEngine {
public:
    explicit DecodedOnUse(const QString &path) : decoded(std::make_shared<Decoded>()) { decoded->path = path; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // At ratio 1 the icon hands over its engine's pixmap of exactly this size.
        return icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new DecodedOnUse(*this); }

private:
    struct Decoded {
        QString path;
        bool done = false;
        QIcon icon;
    };

    const QIcon &icon() const
    {
        if (!decoded->done) {
            decoded->done = true;
            const QString &path = decoded->path;
            if (QFileInfo(path).suffix().isEmpty()) {
                // Every picture of the file, as QIcon(path) would take them, without looking the
                // file's type up in the system's type database first.
                QImageReader reader(path);
                QImage image;
                while (reader.read(&image))
                    decoded->icon.addPixmap(QPixmap::fromImage(image));
            } else {
                decoded->icon = QIcon(path);
            }
        }
        return decoded->icon;
    }

    std::shared_ptr<Decoded> decoded;
};

}   // namespace

QString iconPath(const QString &name)
{
    return QStringLiteral(":/icons/") + name;
}

QIcon loadIcon(const QString &name)
{
    // Each icon's file is read and decoded once: a window that opens often (the result
    // lines of every calculation) takes its icons from here instead of the files. Any caller
    // may be first to ask for a name, also outside the building of a window, so the cache is
    // a table that reports a shortage as std::bad_alloc instead of ending the program.
    static HashMap<QString, QIcon> loaded;
    const auto found = loaded.find(name);
    if (found != loaded.end())
        return found->second;
    const QString path = iconPath(name);
    // QIcon would hand back a non-null icon that paints nothing for a missing file.
    const QIcon icon = name.isEmpty() || !QFile::exists(path) ? QIcon() : QIcon(new DecodedOnUse(path));
    loaded.insert(name, icon);
    return icon;
}
