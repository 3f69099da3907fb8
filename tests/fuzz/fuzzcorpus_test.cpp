// Every fuzz target's check over its corpus and a bounded number of seeded mutations of it.
#include "filefolder.h"
#include "fuzzsupport.h"
#include "fuzztargets.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace {

// Mutated inputs per target: enough to reach the corner cases of each reader within
// seconds; the long runs are the fuzzer's.
constexpr int Mutations = 400;

QDir corpusFolder(const QString &target)
{
    // The target's name doubles as its folder name, so renaming a target means renaming its corpus
    // folder too.
    return QDir(sourceDir() + QStringLiteral("/fuzz/corpus/") + target);
}

QList<QByteArray> corpus(const QString &target)
{
    return readFolder(corpusFolder(target).path());
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

}   // namespace

// A target in the test's messages: its name.
void PrintTo(const FuzzTarget &target, std::ostream *out)
{
    *out << target.name;
}

TEST(FuzzTargets, EveryCorpusFolderHasItsTargetAndEveryTargetItsCorpus)
{
    // Without NoDotAndDotDot the entries "." and ".." would be compared as if they were targets.
    QStringList folders = QDir(sourceDir() + QStringLiteral("/fuzz/corpus")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList targets;
    for (const FuzzTarget &target : fuzzTargets())
        targets.append(QLatin1String(target.name));
    // Sorting both lists makes the order of registration irrelevant, while a missing, extra or
    // doubled name still shows.
    folders.sort();
    targets.sort();
    EXPECT_EQ(folders, targets);
}

TEST(FuzzTargets, TheReadmeCountsThemAll)
{
    const QString readme = readText(sourceDir() + QStringLiteral("/README.md"));
    static const char *const words[] = {"No", "One", "Two", "Three", "Four", "Five", "Six",
                                        "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteen",
                                        "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
    const qsizetype count = fuzzTargets().size();
    // Stops the test before words[count] would read past the table, which reaches from 0 to 20.
    ASSERT_LT(count, qsizetype(std::size(words)));
    // The match is case-sensitive: with 12 targets the text must hold "Twelve libFuzzer targets".
    EXPECT_TRUE(readme.contains(QLatin1String(words[count]) + QStringLiteral(" libFuzzer targets")))
        << "README.md should speak of " << words[count] << " libFuzzer targets";
}

TEST_P(FuzzCorpus, CorpusAndSeededMutationsPassTheCheck)
{
    const FuzzTarget &target = GetParam();
    const QList<QByteArray> inputs = corpus(QLatin1String(target.name));
    // Must stop here when empty, since the mutation loop takes a remainder by inputs.size().
    ASSERT_FALSE(inputs.isEmpty()) << "no inputs in fuzz/corpus/" << target.name;
    for (const QByteArray &input : inputs) {
        const QString problem = target.check(input);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toHex().toStdString();
    }
    // The seed comes from the target's name and a fixed hash seed, so each target repeats its own
    // sequence on every run and a failure can be reproduced.
    std::mt19937 random(quint32(qHash(QByteArray(target.name), 20240613U)));
    for (int i = 0; i < Mutations; ++i) {
        // Each mutation starts from an original corpus entry, not from the previous mutation.
        const QByteArray input = mutateInput(inputs.at(qsizetype(random() % inputs.size())), random);
        const QString problem = target.check(input);
        // Ends at the first failing mutation, whereas the corpus loop above goes on and reports
        // every failing entry.
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\ninput: " << input.toHex().toStdString();
    }
}

// The target's name becomes part of the test's name, so GoogleTest needs it to be unique and free
// of characters such as spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, ::testing::ValuesIn(fuzzTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget> &target) { return std::string(target.param.name); });
