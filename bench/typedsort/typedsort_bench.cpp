// Times makeTypedSortKeys and sortByKeys on 20,000 generated values of each row type.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstdio>

#include "benchseam.h"
#include "typedorder.h"

namespace {

// Each call takes one draw r from 0 to 99999 and derives the whole text from it, so for 'I' the
// values run from -50000 to 49999.
QString randomValue(char letter, QRandomGenerator &random)
{
    const int r = int(random.bounded(100000));
    switch (letter) {
    case 'F': return QString::number(r / 37.0, 'g', 8);
    case 'I': return QString::number(r - 50000);
    // The day stops at 28, so it exists in every month; r = 100 gives "17.5.1980".
    case 'D': return QStringLiteral("%1.%2.%3").arg(1 + r % 28).arg(1 + r % 12).arg(1950 + r % 70);
    case 'Z': return QStringLiteral("%1:%2").arg(r % 24).arg(r % 60);
    case 'B': {
        static const char *words[] = {"ja", "nein", "?", "unsicher", "x"};
        return QString::fromLatin1(words[r % 5]);
    }
    default: return QStringLiteral("Art %1 %2").arg(QChar(QLatin1Char(char('a' + r % 26)))).arg(r);
    }
}

}   // namespace

int main(int argc, char **argv)
{
    const int n = argc > 1 ? atoi(argv[1]) : 20000;
    // The fixed seed gives every run with the same count the same values, so timings can be
    // compared.
    QRandomGenerator random(8);
    std::printf("typed sort of %d values (keys of two columns, then the lines reordered)\n", n);
    for (const char letter : {'T', 'F', 'I', 'D', 'Z', 'B'}) {
        QStringList first, second, lines, keys;
        for (int i = 0; i < n; ++i) {
            first.append(randomValue(letter, random));
            second.append(randomValue(letter, random));
            lines.append(first.last() + QLatin1Char('\t') + second.last());
            // Zero-padding makes text order match row order; unpadded, "10" would sort before "9".
            keys.append(QString::number(i).rightJustified(20, QLatin1Char('0')));
        }
        // Starts after the lists are filled, so generating the values is not timed.
        QElapsedTimer timer;
        timer.start();
        makeTypedSortKeys(QLatin1Char(letter), second, keys);
        makeTypedSortKeys(QLatin1Char(letter), first, keys);
        sortByKeys(keys, false, &lines);
        std::printf("  %c: %6lld ms\n", letter, static_cast<long long>(timer.elapsed()));
        // Checked after the time is printed, so its cost stays out of the figure; equal
        // neighbouring keys pass.
        checkWork(std::is_sorted(keys.begin(), keys.end()) && lines.size() == n, "the lines were not sorted by their keys");
    }
    return 0;
}
