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

TEST(TableFileRoundTrip, CorpusReadsWritesAndReadsBackToTheSameCells)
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
}

// The mutations in shards of their own, each with its own seed, so that the sanitizer build
// (many times slower) runs them side by side within the test's time.
class TableFileMutations : public ::testing::TestWithParam<int> {};

TEST_P(TableFileMutations, ReadWriteAndReadBackToTheSameCells)
{
    const QList<QByteArray> inputs = corpus();
    ASSERT_FALSE(inputs.isEmpty()) << "no fixtures in fuzz/corpus/tablefile";
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/roundtrip-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    std::mt19937 random(20240613u + unsigned(GetParam()));
    for (int i = 0; i < 200; ++i) {
        const QByteArray input = mutateInput(inputs.at(qsizetype(random() % inputs.size())), random);
        const QString problem = checkTableFileBytes(input, dir.path());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toHex().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, TableFileMutations, ::testing::Range(0, 5));
