// libFuzzer entry of one fuzz target, named when it is built: the target's check on every input.
#include "fuzztargets.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const FuzzTarget *target = nullptr;

}   // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    target = findFuzzTarget(QStringLiteral(LOM_FUZZ_TARGET));
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", LOM_FUZZ_TARGET);
        std::abort();
    }
    // Qt is given arguments of its own, so that it takes none of libFuzzer's.
    static int argc = 1;
    static char name[] = "lomarix-fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QCoreApplication> app(target->needsWidgets ? new QApplication(argc, argv)
                                                                      : new QCoreApplication(argc, argv));
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString problem = target->check(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s check failed: %s\n", target->name, qPrintable(problem));
        std::abort();
    }
    return 0;
}
