// libFuzzer entry: arbitrary bytes through both table-file readers, the import forms and back through the writer.
#include "fuzzsupport.h"
#include "tablefilecheck.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

// The old-form question is a dialog: it needs an application object.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString problem =
        checkTableFileBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), scratchFolder());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "table file check failed: %s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}
