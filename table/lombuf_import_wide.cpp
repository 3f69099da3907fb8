// Table document: one-entry-per-line files made into a table of relevés by species.
#include "hashtables.h"
#include "checkedlists.h"
#include "lombuf.h"
#include "lombuf_import.h"
#include "memoryshortage.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// Part `index` of the column choice; a part the choice lacks chooses nothing.
QStringView choicePart(const QStringList &choice, int index)
{
    return index < choice.size() ? QStringView(choice.at(index)) : QStringView();
}

bool chosen(QStringView part, qsizetype column)
{
    return column < part.size() && part.at(column) != QLatin1Char('0');
}

// The line's cell of the column; a column the line lacks is an empty cell.
QString cellOf(const QStringList &cells, qsizetype column)
{
    return column < cells.size() ? cells.at(column) : QString();
}

// The key cell of a key column: '2' keeps the text before the first blank.
QString keyCell(const QStringList &cells, qsizetype column, QChar how)
{
    const QString cell = cellOf(cells, column);
    if (how != QLatin1Char('2'))
        return cell;
    const qsizetype blank = cell.indexOf(QLatin1Char(' '));
    return blank < 0 ? cell : cell.left(blank);
}

// The number of columns the choice and the line can name.
qsizetype columnsOf(const QStringList &cells, const QStringList &choice)
{
    qsizetype n = cells.size();
    for (const QString &part : choice)
        n = std::max(n, part.size());
    return n;
}

}   // namespace

LomBuf::ImportEntry LomBuf::parseImportLine(const QStringList &cells, const QStringList &choice)
{
    ImportEntry entry;
    const QStringView keys = choicePart(choice, 0);
    const QStringView names = choicePart(choice, 1);
    const QStringView additions = choicePart(choice, 2);
    const QStringView values = choicePart(choice, 3);
    const qsizetype n = columnsOf(cells, choice);
    for (qsizetype c = 0; c < n; ++c) {
        if (chosen(names, c)) {
            if (!entry.species.isEmpty())
                entry.species += QLatin1Char(' ');
            entry.species += cellOf(cells, c);
        }
    }
    for (qsizetype c = 0; c < n; ++c) {
        if (chosen(additions, c)) {
            const QString cell = cellOf(cells, c);
            if (!cell.isEmpty())
                entry.species += QStringLiteral(" /") + cell;
        }
    }
    for (qsizetype c = 0; c < n; ++c) {
        if (chosen(values, c)) {
            if (!entry.value.isEmpty())
                entry.value += QLatin1Char(',');
            entry.value += cellOf(cells, c);
        }
    }
    bool firstKey = true;
    for (qsizetype c = 0; c < n; ++c) {
        if (chosen(keys, c)) {
            if (!firstKey)
                entry.key += QLatin1Char('\t');
            entry.key += keyCell(cells, c, keys.at(c));
            firstKey = false;
        }
    }
    return entry;
}

void LomBuf::buildWideTable(const QList<QStringList> &lines, const QString &choice)
{
    WideTableBuilder builder(choice);
    for (const QStringList &line : lines)
        builder.addLine(line);
    builder.finish(*this);
}

WideTableBuilder::WideTableBuilder(const QString &choiceText)
    : choice(choiceText.split(QLatin1Char(',')))
{
}

void WideTableBuilder::addLine(const QStringList &line)
{
    const QStringView keys = choicePart(choice, 0);
    if (!headingSeen) {
        headingSeen = true;
        for (qsizetype c = 0; c < keys.size(); ++c)
            if (chosen(keys, c))
                keyNames.append(cellOf(line, c));
        return;
    }
    // A line without any text is no entry (a blank line, or the end of a file).
    if (line.size() == 1 && line.first().isEmpty())
        return;

    LomBuf::ImportEntry entry = LomBuf::parseImportLine(line, choice);
    // A relevé is told by its key cells, one per key column: a key cell that holds a TAB
    // itself must neither merge two relevés nor spill into the next key column's row, as
    // the joined key would have it.
    QStringList parts;
    parts.reserve(keyNames.size());
    for (qsizetype c = 0; c < keys.size(); ++c)
        if (chosen(keys, c))
            parts.append(keyCell(line, c, keys.at(c)));
    const auto [releve, newReleve] = releveIndex.tryInsert(parts, int(releveParts.size()));
    if (newReleve)
        releveParts.append(std::move(parts));
    const auto [species, newSpecies] = speciesIndex.tryInsert(entry.species, int(speciesNames.size()));
    if (newSpecies)
        speciesNames.append(entry.species);
    const auto [value, newValue] = valueIndex.tryInsert(entry.value, int(valueTexts.size()));
    if (newValue)
        valueTexts.append(entry.value);
    cells.push_back(Cell{releve->second, species->second, value->second});
}

std::vector<bool> WideTableBuilder::secondEntries() const
{
    // The entries species by species, each species' in file order (a counting sort), and
    // per relevé the species it was last met with and how often.
    const std::size_t speciesCount = std::size_t(speciesNames.size());
    std::vector<std::size_t> start(speciesCount + 1, 0);
    for (const Cell &cell : cells)
        ++start[std::size_t(cell.species) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> bySpecies(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        bySpecies[start[std::size_t(cells[i].species)]++] = std::uint32_t(i);
    std::vector<bool> second(cells.size(), false);
    std::vector<int> lastSpecies(std::size_t(releveParts.size()), -1);
    std::vector<int> times(std::size_t(releveParts.size()), 0);
    for (const std::uint32_t i : bySpecies) {
        const Cell &cell = cells[i];
        const auto r = std::size_t(cell.releve);
        if (lastSpecies[r] != cell.species) {
            lastSpecies[r] = cell.species;
            times[r] = 0;
        }
        second[i] = ++times[r] == 2;
    }
    return second;
}

int WideTableBuilder::finish(LomBuf &buf)
{
    const int releves = int(releveParts.size());
    buf.clearRows();

    // Header rows: one per key column, the key cells of each relevé in its column.
    for (qsizetype i = 0; i < keyNames.size(); ++i) {
        QStringList row = filledListOrThrow<QStringList>(releves);
        for (int h = 0; h < releves; ++h)
            row[h] = releveParts.at(h).value(i);
        buf.appendRow(QLatin1Char('k'), listOrThrow({QStringLiteral("T"), keyNames.at(i), QString()}), row);
    }

    // Species rows in ascending order of their names' UTF-16 code units.
    std::vector<int> order(speciesNames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return speciesNames.at(a) < speciesNames.at(b); });
    std::vector<int> rowOf(order.size());
    for (size_t r = 0; r < order.size(); ++r) {
        rowOf[order[r]] = int(r);
        buf.appendRow(QLatin1Char('a'), listOrThrow<QString>({QStringLiteral("A"), speciesNames.at(order[r]), QString()}),
                      filledListOrThrow<QStringList>(releves));
    }

    // Values in file order; a cell met again keeps its text and gets "," and the value.
    // Such a cell is no valid cover any more, so each relevé and species given twice is
    // kept for the import's report.
    LomBuf::RepeatedEntries repeats;
    const std::vector<bool> second = secondEntries();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell &cell = cells[i];
        const RlomCell at{ArtDataArea, rowOf[cell.species], cell.releve};
        // Lines without a species name make no species row worth naming.
        if (second[i] && !speciesNames.at(cell.species).isEmpty()) {
            if (repeats.count++ < LomBuf::RepeatedEntries::Named)
                repeats.first << releveParts.at(cell.releve).join(QLatin1Char(' ')) + QStringLiteral(": ")
                                     + speciesNames.at(cell.species);
        }
        const QString &value = valueTexts.at(cell.value);
        const QString target = buf.getCellText(at);
        buf.setCellText(at, target.isEmpty() ? value : target + QLatin1Char(',') + value);
    }
    cells.clear();
    cells.shrink_to_fit();
    valueIndex.clear();
    valueTexts.clear();
    buf.normalizeTable(releves);
    buf.setImportRepeats(std::move(repeats));
    return releves;
}
