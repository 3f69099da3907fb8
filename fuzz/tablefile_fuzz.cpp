// libFuzzer entry: arbitrary bytes through both table-file readers and back through the writer.
#include "tablefilecheck.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString problem =
        checkTableFileBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), dir.path());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "table file check failed: %s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
