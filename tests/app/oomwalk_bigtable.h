// A big survey table for the walk of memory running out, made the same each time: so big that a budget past a window's room still runs out inside a command's work.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Writes a table of `releves` relevés and `species` species in three layers to `path`: the
// head of the demonstration table (number, date, place, altitude, area, covers of two layers,
// slope, time, two flags and a remark, each row of its own kind), values drawn by a fixed
// linear congruential generator, about one cell in six of the species covered with a
// Braun-Blanquet value. The species take the demonstration table's names first, then
// numbered ones. False when the file could not be written.
inline bool writeBigWalkTable(const QString &path, const QString &demoPath, int releves = 2000, int species = 600)
{
    quint64 state = 20240521;
    const auto draw = [&state](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % quint64(below));
    };
    QStringList names;
    QFile demo(demoPath);
    if (demo.open(QIODevice::ReadOnly))
        for (const QByteArray &line : demo.readAll().split('\n'))
            if (line.startsWith("A\t"))
                names << QString::fromUtf8(line.split('\t').value(1));
    for (int s = int(names.size()); s < species; ++s)
        names << QStringLiteral("Taxon numeratum %1").arg(s + 1, 4, 10, QLatin1Char('0'));
    names = names.mid(0, species);

    QByteArray text;
    text.reserve(qsizetype(releves) * (species + 12) * 2);
    const auto row = [&](const char *kind, const QString &label, const auto &value) {
        text += kind;
        text += '\t';
        text += label.toUtf8();
        text += '\t';
        for (int r = 0; r < releves; ++r) {
            text += '\t';
            text += value(r);
        }
        text += '\n';
    };
    static const char *const places[] = {"Uetliberg", "Albis", "Lägern", "Zürichberg", "Hirzel", "Sihltal"};
    static const char *const flags[] = {"false", "true", "unsure", "NA"};
    row("T", QStringLiteral("Aufnahme"), [](int r) { return QStringLiteral("B%1").arg(r + 1, 4, 10, QLatin1Char('0')).toUtf8(); });
    row("D", QStringLiteral("Datum"), [&](int) { return QStringLiteral("%1.06.2023").arg(1 + draw(28), 2, 10, QLatin1Char('0')).toUtf8(); });
    row("T", QStringLiteral("Ort"), [&](int) { return QByteArray(places[draw(6)]); });
    row("F", QStringLiteral("Höhe m ü. M."), [&](int) { return QByteArray::number(400 + draw(1200)) + ".5"; });
    row("I", QStringLiteral("Fläche m2"), [&](int) { return QByteArray::number(4 << draw(6)); });
    row("P", QStringLiteral("Deckung Baumschicht %"), [&](int) { return QByteArray::number(draw(101)); });
    row("P", QStringLiteral("Deckung Krautschicht %"), [&](int) { return QByteArray::number(draw(101)); });
    row("I", QStringLiteral("Neigung Grad"), [&](int) { return QByteArray::number(draw(46)); });
    row("Z", QStringLiteral("Uhrzeit"), [&](int) { return QStringLiteral("%1:%2").arg(7 + draw(12)).arg(draw(60), 2, 10, QLatin1Char('0')).toUtf8(); });
    row("B", QStringLiteral("Gemäht"), [&](int) { return QByteArray(flags[draw(2)]); });
    row("U", QStringLiteral("Beweidet"), [&](int) { return QByteArray(flags[draw(4)]); });
    row("C", QStringLiteral("Bemerkung"), [&](int) { return draw(4) == 0 ? QByteArray("Waldrand") : QByteArray(); });
    static const char *const covers[] = {"r", "+", "1", "2", "3", "4", "5"};
    static const char *const layers[] = {"Baumschicht", "Strauchschicht", "Krautschicht"};
    for (int layer = 0; layer < 3; ++layer) {
        row("K", QString::fromUtf8(layers[layer]), [](int) { return QByteArray(); });
        for (int s = layer * species / 3; s < (layer + 1) * species / 3; ++s)
            row("A", names.at(s), [&](int) { return draw(6) == 0 ? QByteArray(covers[draw(7)]) : QByteArray(); });
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size();
}
