// Synthetic compiled species lists: invented Latin-looking names in the list-file layout.
#include "specieslistgen.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

// Entries are drawn by index from generators with fixed seeds, so adding or reordering syllables
// or endings changes the generated names. The draws take the array size from std::size, so no
// count needs adjusting.
const char *const Syllables[] = {"ca", "ro", "li", "ma", "te", "nu", "pha", "gra", "sil",
                                 "ver", "bo", "di", "que", "ru", "sta", "mon", "ta", "ne"};
const char *const Endings[] = {"a", "us", "um", "is", "ensis", "oides", "ata", "ifolia"};

// Takes one draw per syllable. Where a caller also draws the ending, that draw comes first, since
// arguments are evaluated before the body runs; a changed number of draws shifts the names that
// follow.
QString word(QRandomGenerator &rng, int syllables, const char *ending)
{
    QString w;
    for (int i = 0; i < syllables; ++i)
        w += QLatin1String(Syllables[rng.bounded(int(std::size(Syllables)))]);
    return w + QLatin1String(ending);
}

// Needs a non-empty text, as it writes to the first character; callers pass words of at least two
// syllables.
QString capitalised(QString w)
{
    w[0] = w[0].toUpper();
    return w;
}

// One record before its taxon ID exists: the ID is the record's position in the list, filled in on
// writing. hitax, partof and synto hold such positions as text, so inserting or removing a line in
// the middle would break references already set.
struct Line {
    QString taxname, plain, hitax, status, rank, partof, synto, layer;
};

// The field lines of a list's header, after its line of aggregate words.
const QString FieldLines = QStringLiteral(
    "\n$ taxname\tTaxon_name\ts\n$ plain\tTaxon_plain\ts\n$ hitax\tHigh_Taxa\ts\n$ status\tStatus\ts"
    "\n$ taxnr\tTaxon_ID\ti\n$ rank\tTaxon_rank\ti\n$ partof\tPart_of\ts\n$ synto\tSynonym_to\ti"
    "\n$ layer\tTaxon_layer\ts");

// Writes a generated file; a benchmark cannot go on without it, so a failure ends the run.
void writeGenerated(const QString &path, const QString &text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // write() may only fill the file's buffer, so flush() is part of the test: a full disk can
    // show up as late as that.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}   // namespace

ShapedGroup partOfClique(const QString &name, int records)
{
    ShapedGroup group{{name + QStringLiteral(" aggr."), {}}};
    for (int i = 1; i < records; ++i) {
        ShapedRecord part{name + QStringLiteral(" pars%1").arg(i), {0}};
        // Starts at 1 because the aggregate, place 0, is already in the list. With 4 records, part
        // 1 gets 0, 2, 3 and part 2 gets 0, 1, 3, so parts refer to each other in circles.
        for (int j = 1; j < records; ++j)
            if (j != i)
                part.partOf.append(j);
        group.append(part);
    }
    return group;
}

ShapedGroup partOfChain(const QString &name, int records)
{
    ShapedGroup group{{name + QStringLiteral(" aggr."), {}}};
    // Part 2 refers to 1 and 0, part 3 to 2 and 1. The paths up to the aggregate add up like
    // Fibonacci numbers: 1, 2, 3, 5 for parts 1 to 4.
    for (int i = 1; i < records; ++i)
        group.append({name + QStringLiteral(" pars%1").arg(i), i == 1 ? QList<int>{0} : QList<int>{i - 1, i - 2}});
    return group;
}

ShapedGroup partOfLayers(const QString &name, int records)
{
    ShapedGroup group{{name + QStringLiteral(" aggr."), {}}};
    for (int i = 1; i < records; ++i) {
        // Records 1 and 2 form the first layer, 3 and 4 the second, and so on.
        const int above = (i + 1) / 2 - 1;
        // Parts 3 and 4 have one layer above and refer to 1 and 2; parts 5 and 6 refer to 3 and 4.
        // Each further layer doubles the paths to the aggregate. With an even number of records
        // the last layer holds a single part.
        group.append({name + QStringLiteral(" pars%1").arg(i),
                      above == 0 ? QList<int>{0} : QList<int>{2 * above - 1, 2 * above}});
    }
    return group;
}

namespace {

// The genera and families after the taxa, each taxon's line pointing to its genus and each
// genus to its family.
void appendHigherTaxa(QList<Line> &lines, const QList<int> &genusOfLine, const QStringList &genusNames, int families)
{
    const int genera = int(genusNames.size());
    // The genera start where the taxa end, so this must be read before anything is appended.
    // genusOfLine needs exactly one entry per line present at this point.
    const int firstGenus = int(lines.size());
    for (int i = 0; i < genusOfLine.size(); ++i)
        lines[i].hitax = QString::number(firstGenus + genusOfLine.at(i));
    // Known before any family is appended, because each genus adds exactly one line.
    const int firstFamily = firstGenus + genera;
    for (int k = 0; k < genera; ++k) {
        const QString name = genusNames.at(k) + QStringLiteral(" spec.");
        // clang-format off
        lines.append({name, name, QString::number(firstFamily + k % families), QStringLiteral("AAAA"),
                      QStringLiteral("7"), {}, {}, QStringLiteral("0")});
        // clang-format on
    }
    for (int k = 0; k < families; ++k) {
        const QString name = QStringLiteral("Familia%1aceae spec.").arg(k);
        // clang-format off
        lines.append({name, name, QStringLiteral("X"), QStringLiteral("AAAA"), QStringLiteral("8"),
                      {}, {}, QStringLiteral("0")});
        // clang-format on
    }
}

// The records of the shaped groups at the end, their part-of references by line number.
void appendShapedGroups(QList<Line> &lines, const QList<ShapedGroup> &groups)
{
    for (const ShapedGroup &group : groups) {
        // Taken before the group's first record is appended, so that place 0 becomes this line
        // number. A reference to a later record of the group works too, since only the numbers are
        // written.
        const int first = int(lines.size());
        for (const ShapedRecord &record : group) {
            QStringList partOf;
            for (const int at : record.partOf)
                partOf.append(QString::number(first + at));
            // clang-format off
            lines.append({record.plain + QStringLiteral(" L."), record.plain, {}, QStringLiteral("A"),
                          record.partOf.isEmpty() ? QStringLiteral("5") : QStringLiteral("4"),
                          partOf.join(QLatin1Char(',')), {}, QStringLiteral("3")});
            // clang-format on
        }
    }
}

}   // namespace

GeneratedList writeSpeciesList(const QString &path, int records, const QList<ShapedGroup> &groups)
{
    QRandomGenerator rng(20240601);
    const int genera = records / 25;
    const int families = genera / 12 + 1;
    QList<Line> lines;
    QList<int> genusOfLine;
    QStringList genusNames;
    // The number at the end keeps genus names distinct even when the random words repeat.
    for (int g = 0; g < genera; ++g)
        genusNames.append(capitalised(word(rng, 2 + g % 2, "ia")) + QString::number(g));

    // Species, subspecies, synonyms and aggregates first; genera and families follow.
    const int taxa = records - genera - families;
    int g = 0;
    // A round adds one to four lines, so the loop can pass the target by up to three; the real
    // count is taken from the list at the end. For 30,000 records the target is 30000 - 1200 - 101
    // = 28699.
    while (lines.size() < taxa) {
        const QString genus = genusNames.at(g % genera);
        const QString epithet = word(rng, 2, Endings[rng.bounded(int(std::size(Endings)))]);
        const QString plain = genus + QLatin1Char(' ') + epithet + QString::number(lines.size());
        const int species = int(lines.size());
        // clang-format off
        lines.append({plain + QStringLiteral(" L."), plain, {}, QStringLiteral("A"),
                      QStringLiteral("4"), {}, {}, QStringLiteral("3")});
        // clang-format on
        genusOfLine.append(g % genera);
        if (species % 5 == 0) {
            const QString synonym = genus + QStringLiteral(" syn") + QString::number(species);
            // clang-format off
            lines.append({synonym + QStringLiteral(" Auct."), synonym, {}, QStringLiteral("S"),
                          QStringLiteral("4"), {}, QString::number(species), QStringLiteral("3")});
            // clang-format on
            genusOfLine.append(g % genera);
        }
        if (species % 7 == 0) {
            const QString sub = plain + QStringLiteral(" subsp. minor");
            // clang-format off
            lines.append({sub + QStringLiteral(" (L.) Koch"), sub, {}, QStringLiteral("A"),
                          QStringLiteral("3"), QString::number(species), {}, QStringLiteral("3")});
            // clang-format on
            genusOfLine.append(g % genera);
        }
        if (species % 250 == 0) {
            const QString aggregate = plain + QStringLiteral(" aggr.");
            // clang-format off
            lines.append({aggregate, aggregate, {}, QStringLiteral("A"), QStringLiteral("5"), {},
                          {}, QStringLiteral("3")});
            // clang-format on
            genusOfLine.append(g % genera);
            lines[species].partof = QString::number(lines.size() - 1);
        }
        // Species go round the genera in turn, so those of one genus lie scattered through the
        // list.
        ++g;
    }
    // Must come before the shaped groups: it matches genusOfLine to the lines from the start and
    // places the genera directly behind the taxa.
    appendHigherTaxa(lines, genusOfLine, genusNames, families);
    appendShapedGroups(lines, groups);

    GeneratedList result;
    QString text = QStringLiteral("$ lstaggrsub\t1 subsp.;0 aggr.;9 sensu") + FieldLines;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &l = lines.at(i);
        // The loop index becomes the taxon ID, which makes the stored references valid. The order
        // of the columns must stay that of FieldLines.
        text += QLatin1Char('\n')
                + QStringList{l.taxname, l.plain, l.hitax, l.status, QString::number(i), l.rank,
                              l.partof, l.synto, l.layer}
                      .join(QLatin1Char('\t'));
        // Genera, families and shaped records are included, so an index into either name list is
        // also the taxon ID.
        result.plainNames.append(l.plain);
        result.taxonNames.append(l.taxname);
    }
    result.records = int(lines.size());
    writeGenerated(path, text);
    return result;
}

GeneratedList writeSelfReferringList(const QString &path, int records)
{
    QRandomGenerator rng(20240602);
    GeneratedList result;
    QString text = QStringLiteral("$ lstaggrsub\t1 subsp.;0 aggr.") + FieldLines;
    for (int i = 0; i < records; ++i) {
        const bool top = i < 3;
        // Records 0 to 2 are the aggregates; 3, 6, 9 and so on become synonyms.
        const bool synonym = !top && i % 3 == 0;
        const QString plain = capitalised(word(rng, 2, "um")) + QLatin1Char(' ')
                              + word(rng, 2, Endings[rng.bounded(int(std::size(Endings)))])
                              + (top ? QStringLiteral(" aggr.") : QString());
        const QString taxname = plain + QStringLiteral(" L.");
        // The literal 4 in the fifth column is the shared taxon ID, and the part-of and synonym
        // columns repeat it. Names carry no number here, so two records may have the same one.
        text += QLatin1Char('\n')
                + QStringList{taxname, plain, QString(), synonym ? QStringLiteral("S") : QStringLiteral("A"),
                              QStringLiteral("4"), top ? QStringLiteral("5") : QStringLiteral("4"),
                              top ? QString() : QStringLiteral("4"),
                              synonym ? QStringLiteral("4") : QString(), QStringLiteral("3")}
                      .join(QLatin1Char('\t'));
        result.plainNames.append(plain);
        result.taxonNames.append(taxname);
    }
    result.records = records;
    writeGenerated(path, text);
    return result;
}

void writeTraitTable(const QString &path, const QStringList &keys, int columns)
{
    QString text = QStringLiteral("$ generated\nTaxon");
    for (int c = 0; c < columns; ++c)
        text += QStringLiteral("\tV%1").arg(c);
    for (int i = 0; i < keys.size(); ++i) {
        text += QLatin1Char('\n') + keys.at(i);
        // Values run from 1 to 9 and shift by one per row: with six columns, row 0 holds 1 to 6
        // and row 8 holds 9, 1, 2, 3, 4, 5. No cell is empty or zero.
        for (int c = 0; c < columns; ++c)
            text += QLatin1Char('\t') + QString::number((i + c) % 9 + 1);
    }
    writeGenerated(path, text);
}
