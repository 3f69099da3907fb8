// The process's resident memory, read from /proc/self.
#include "memorystatus.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

// Reads and restarts the kernel's memory figures for this process through /proc, quietly doing
// without where those files cannot be opened.
double statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key)) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
