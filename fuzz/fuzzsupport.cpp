// What the fuzz checks share: the scratch folder and the quiet seam.
#include "fuzzsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

QString scratchFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        if (memory.isDir() && memory.isWritable())
            dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/lomarix-fuzz-XXXXXX"));
        if (!dir || !dir->isValid())
            dir = std::make_unique<QTemporaryDir>();
    }
    return dir->path();
}

int QuietInteraction::messageBox(const MessageBoxRequest &request)
{
    ++messages;
    return request.buttons == 0x00000400 || request.buttons == 0 ? 0x00000400 : 0x00400000;
}
