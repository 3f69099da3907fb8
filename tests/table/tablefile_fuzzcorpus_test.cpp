// The round-trip check of the table-file readers and writer over the fixture corpus and mutations of it.
#include "filefolder.h"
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
    return readFolder(sourceDir() + QStringLiteral("/fuzz/corpus/tablefile"));
}

}   // namespace

TEST(TableFileRoundTrip, CorpusAndMutationsReadWriteAndReadBackToTheSameCells)
{
    const QList<QByteArray> inputs = corpus();
    ASSERT_FALSE(inputs.isEmpty()) << "no fixtures in fuzz/corpus/tablefile";
    // Every check writes several files: in memory their syncs cost nothing.
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/roundtrip-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const QByteArray &input : inputs) {
        const QString problem = checkTableFileBytes(input, dir.path());
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toStdString();
    }
    std::mt19937 random(20240613);
    for (int i = 0; i < 1000; ++i) {
        const QByteArray input = mutateInput(inputs.at(qsizetype(random() % inputs.size())), random);
        const QString problem = checkTableFileBytes(input, dir.path());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toHex().toStdString();
    }
}
