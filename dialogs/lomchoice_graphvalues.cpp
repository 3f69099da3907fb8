// Graph sub-dialogs of the choice dialog: the precision and scale-range value buttons.
#include "lomchoice.h"

#include <memory>

#include "textfunctions.h"

void lomChoice::doPrec(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    // One digit per axis: X first, then Y.
    QString prec = padRight(keyValue(QStringLiteral("PrecVar")), 2, QStringLiteral("0"));
    const int axis = butLabEntries[index].arguments[1] == QLatin1String("precY") ? 1 : 0;
    ChoiceRequest request;
    request.descriptor = QStringLiteral("<icon DateiVorlage><setRadio ") + prec[axis]
                         + QStringLiteral(">Genauigkeitsangabe ")
                         + (axis == 1 ? QStringLiteral("Y") : QStringLiteral("X"))
                         + QStringLiteral(";$---Radio;;keine;1 Zeile (+- Abweichung)"
                                          ";2 Zeilen (Unter- und Obergrenze)"
                                          ";<disable>3 Zeilen (Ellipse für X und Y)");
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, true));
    if (dialog && dialog->resultFlag == 0 && dialog->radioIndex >= 0 && dialog->radioIndex <= 3) {
        prec[axis] = QLatin1Char(char('0' + dialog->radioIndex));
        storeValue(QStringLiteral("PrecVar"), prec);
    }
    setButLabValue(index, prec);
}

void lomChoice::doScale(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    static const QMap<QString, QString> titles{{QStringLiteral("S1"), QStringLiteral("Skala Variable 1")},
                                               {QStringLiteral("S2"), QStringLiteral("Skala Variable 2")},
                                               {QStringLiteral("S3"), QStringLiteral("Skala Variable 3")}};
    ChoiceRequest request;
    request.descriptor = titles.value(butLabEntries[index].arguments[1])
                         + QStringLiteral(";$---Label;Skalenbereich;Untergrenze;Obergrenze"
                                          ";$---Check;;Basis 0;$---Button;;Zurücksetzen"
                                          ";$+++Line;(beides -1 = automatisch);-1;-1"
                                          ";$---Combo;Skalen-Transformation;keine,Wurzel,Log10");
    // The answers are not used, and the button keeps the mark of its click.
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, true));
}
