// The round-trip check of the table-file readers and writer over the fixture corpus and mutations of it.
#include "fuzzsupport.h"
#include "tablefilecheck.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

QList<QByteArray> corpus()
{
    QList<QByteArray> inputs;
    const QDir dir(sourceDir() + QStringLiteral("/fuzz/corpus"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            inputs.append(file.readAll());
    }
    return inputs;
}

// A changed copy: a few bytes replaced, inserted or removed, preferring the bytes that
// matter to the readers.
QByteArray mutate(QByteArray bytes, std::mt19937 &random)
{
    static const char special[] = {'\t', '\n', '\r', ';', ',', '"', '\'', 'A', 'K', ' ', '\0', '\xEF', '\xBB', '\xBF', '\xC3'};
    const int steps = 1 + int(random() % 4);
    for (int s = 0; s < steps; ++s) {
        const char byte = random() % 2 ? special[random() % sizeof special] : char(random() % 256);
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(random() % bytes.size());
        switch (random() % 3) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at] = byte;
            break;
        case 1: bytes.insert(at, byte); break;
        default:
            if (!bytes.isEmpty())
                bytes.remove(at, 1 + qsizetype(random() % 3));
            break;
        }
    }
    return bytes;
}

} // namespace

TEST(TableFileRoundTrip, CorpusAndMutationsReadWriteAndReadBackToTheSameCells)
{
    const QList<QByteArray> inputs = corpus();
    ASSERT_FALSE(inputs.isEmpty()) << "no fixtures in fuzz/corpus";
    // Every check writes several files: in memory their syncs cost nothing.
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/roundtrip-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const QByteArray &input : inputs) {
        const QString problem = checkTableFileBytes(input, dir.path());
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toStdString();
    }
    std::mt19937 random(20240613);
    for (int i = 0; i < 1000; ++i) {
        const QByteArray input = mutate(inputs.at(qsizetype(random() % inputs.size())), random);
        const QString problem = checkTableFileBytes(input, dir.path());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toHex().toStdString();
    }
}
