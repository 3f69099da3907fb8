// Cover-code determination settings: reading DetCodeSettings, the "Codes" and "Points"
// sub-dialogs, their reset and the label texts of their value buttons.
#include "lomchoice.h"
#include "checkedlists.h"

#include <memory>

#include <QCheckBox>
#include <QLineEdit>

#include "detcode.h"
#include "lomsettings.h"
#include "numbertext.h"
#include "textcatalogue.h"

namespace {

// Transformation combos offer none, sqrt and full; a stored "ord" shows as none.
int comboOfTransform(int stored)
{
    // clang-format off
    return stored == 2 ? 1 : stored == 3 ? 2 : 0;
    // clang-format on
}

// Turns a combo index back into the stored number: 0, 1, 2 become 0, 2, 3. It undoes
// comboOfTransform except for a stored 1, which shows as index 0 and is saved as 0 when the dialog
// is accepted.
int transformOfCombo(int index)
{
    // clang-format off
    return index == 1 ? 2 : index == 2 ? 3 : 0;
    // clang-format on
}

// A dialog with fewer combos than expected gives index 0, the first choice, instead of a read past
// the end.
int comboIndex(const lomChoice &dialog, int i)
{
    return i < dialog.comboIndexes.size() ? dialog.comboIndexes[i] : 0;
}

// Fractions are cut off because the "Points" dialog reads the numbers back with toInt, which would
// turn a text such as "2.5" into 0.
QString wholePointsText(const DetCodeParams &p)
{
    return pointsText(int(p.points1), int(p.points2), int(p.points3), int(p.points4));
}

}   // namespace

// Number 0 is "auto", so the scales proper start at 1; doDetCodes therefore adds 1 to deckCode
// before it asks for the name. Numbers out of range give an empty text.
QString scaleName(int scale)
{
    static const char *const names[] = {"auto", "Br-Bl", "%", "log", "num", "txt"};
    return scale >= 0 && scale < 6 ? QString::fromLatin1(names[scale]) : QString();
}

// The place in the list is the stored number, so the order must match comboOfTransform and
// transformOfCombo, where 2 is sqrt and 3 is full.
QString transformName(int transform)
{
    static const char *const names[] = {"none", "ord", "sqrt", "full"};
    return transform >= 0 && transform < 4 ? QString::fromLatin1(names[transform]) : QString();
}

QString pointsText(int a, int b, int c, int d)
{
    return listOrThrow<QString>({QString::number(a), QString::number(b), QString::number(c), QString::number(d)})
        .join(QLatin1Char(','));
}

// Without settings the result is a default-constructed set, so callers needn't test the pointer
// just to read.
DetCodeParams readDetCodeSettings(const lomSettings *settings, bool useDefault)
{
    if (!settings)
        return DetCodeParams();
    return parseDetCodeParams(settings->getValue(settings->DetCodeSettings, useDefault));
}

// Gives refreshButLabs the label text of a "DODETCODES" button, read from the settings and not
// from the dialog. With codesChoice 0 and weights 2 and 3, "Codes" shows "codeRef=auto  wData=sqrt
// wRef=full".
QString lomChoice::detCodeSummary(const QString &key) const
{
    const DetCodeParams p = readDetCodeSettings(settings, false);
    if (key == QLatin1String("Codes"))
        return QStringLiteral("codeRef=") + scaleName(p.codesChoice) + QStringLiteral("  wData=")
               + transformName(p.coverWeight1) + QStringLiteral("  wRef=") + transformName(p.coverWeight2);
    if (key == QLatin1String("Points")) {
        const QStringList points = listOrThrow<QString>({formatNumber(p.points1), formatNumber(p.points2),
                                                         formatNumber(p.points3), formatNumber(p.points4)});
        return QStringLiteral("Points:  ") + (p.pointsOn > 0 ? QStringLiteral("T  ") : QStringLiteral("F  "))
               + points.join(QLatin1Char(',')) + QStringLiteral("  tr=") + formatNumber(p.dominanceLimit)
               + QStringLiteral("    wCharact: ") + transformName(p.pointsWeight);
    }
    // The blank clears the label of the reset button; the empty text for unknown keys below leaves
    // a label as it is.
    if (key == QLatin1String("Reset"))
        return QStringLiteral(" ");
    return QString();
}

void lomChoice::doDetCodes(int index)
{
    if (!settings || index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    if (key == QLatin1String("Reset")) {
        // The reset writes the default text straight into the settings, without a sub-dialog or a
        // question.
        settings->setValue(settings->getValue(settings->DetCodeSettings, true), settings->DetCodeSettings);
    } else if (key == QLatin1String("Codes") || key == QLatin1String("Points")) {
        // All parameters are read first and only those of the opened dialog are replaced, so
        // saving "Codes" keeps the points and the other way round.
        DetCodeParams p = readDetCodeSettings(settings, false);
        const bool codes = key == QLatin1String("Codes");
        QStringList inserts;
        QString keys;
        if (codes) {
            // The combo indexes go in as one insert, in the order in which they are read back
            // below: choice 0 with weights 2 and 3 gives "<setCombo 0,1,2>".
            inserts << QStringLiteral("<setCombo ") + QString::number(p.codesChoice) + QLatin1Char(',')
                           + QString::number(comboOfTransform(p.coverWeight1)) + QLatin1Char(',')
                           + QString::number(comboOfTransform(p.coverWeight2)) + QLatin1Char('>')
                    << scaleName(settings->deckCode + 1);
            keys = QStringLiteral("DetCodesTit,DetCodesCombo");
        } else {
            // The inserts are joined with ";", as the points text has commas of its own. An
            // unchecked box adds an empty insert, which keeps the later ones in their places.
            inserts << QStringLiteral("<setCombo ") + QString::number(comboOfTransform(p.pointsWeight))
                           + QLatin1Char('>')
                    << (p.pointsOn > 0 ? QStringLiteral("<setChecked>") : QString())
                    << wholePointsText(p) << formatNumber(p.dominanceLimit);
            keys = QStringLiteral("DetPunkteTit,DetPunkteScale,DetPunkteOp,DetPunkteDom,DetPunkteReset,"
                                  "DetKennWeight,DetPunkteLabel");
        }
        ChoiceRequest request;
        request.descriptor = settings->lookupText(TextDialog, keys, inserts.join(QLatin1Char(';')));
        const std::unique_ptr<lomChoice> dialog(
            openChoice(request, settings, nullptr, nullptr, nullptr, this, true));
        // Only an accepted dialog changes the settings; a missing or cancelled one leaves them as
        // they were.
        if (dialog && dialog->resultFlag == ChoiceOk) {
            if (codes) {
                p.codesChoice = comboIndex(*dialog, 0);
                p.coverWeight1 = transformOfCombo(comboIndex(*dialog, 1));
                p.coverWeight2 = transformOfCombo(comboIndex(*dialog, 2));
            } else {
                p.pointsWeight = transformOfCombo(comboIndex(*dialog, 0));
                p.pointsOn = dialog->checkString.toInt();
                const QStringList lines = dialog->lineTexts;
                const QStringList parts =
                    lines.isEmpty() ? QStringList() : lines.first().split(QLatin1Char(','));
                double *points[] = {&p.points1, &p.points2, &p.points3, &p.points4};
                // Missing or unreadable numbers become 0: "10,20,30" sets the fourth point to 0.
                for (int i = 0; i < 4; ++i)
                    *points[i] = i < parts.size() ? parts[i].trimmed().toInt() : 0;
                p.dominanceLimit = lines.size() > 1 ? lines[1].trimmed().toDouble() : 0;
            }
            settings->setValue(formatDetCodeParams(p), settings->DetCodeSettings);
        }
    }
    // Runs after a reset, an accepted and a cancelled dialog alike, as it also turns the busy
    // button idle again.
    refreshButLabs();
}

// Fills the controls of the "Points" dialog from the settings or their defaults: the first check
// box, then the points and the dominance limit in the first two lines. Nothing is saved here; that
// happens in doDetCodes when the dialog is accepted. Controls that the dialog lacks are skipped.
void lomChoice::resetPointSettings(bool useDefault)
{
    const DetCodeParams p = readDetCodeSettings(settings, useDefault);
    if (!checkEntries.isEmpty())
        static_cast<QCheckBox *>(checkEntries.first().widget)->setChecked(p.pointsOn > 0);
    if (!lineEntries.isEmpty())
        static_cast<QLineEdit *>(lineEntries[0].widget)->setText(wholePointsText(p));
    if (lineEntries.size() > 1)
        static_cast<QLineEdit *>(lineEntries[1].widget)->setText(formatNumber(p.dominanceLimit));
}
