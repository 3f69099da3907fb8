// Multinomial logistic regression of the relevés' group labels on the variable rows.
#include "lommath.h"

#include <algorithm>
#include <cmath>

#include <libalglib/dataanalysis.h>

#include "calcrequest.h"
#include "leastsquares.h"
#include "logistic.h"
#include "lommatrixcases.h"
#include "memoryshortage.h"
#include "regression.h"
#include "textfunctions.h"

namespace {

const QString FailureText = QStringLiteral("Logistische Regression fehlgeschlagen: ");
const QString SeparatedText =
    QStringLiteral("Logistische Regression: die Variablen trennen die Klassen\n"
                   "ganz oder teilweise; die Likelihood hat kein endliches Maximum.\n"
                   "Die Werte nahe 0 und 1 sind Grenzwerte, keine Schätzungen.");

}   // namespace

QList<double> logitProbabilities(const QList<double> &predictors)
{
    // The exponentials are taken after subtracting the largest predictor (0 of the last
    // class included): none can overflow, and the quotients stay the same.
    double largest = 0.0;
    for (double z : predictors)
        largest = std::max(largest, z);
    QList<double> shares;
    shares.reserve(predictors.size() + 1);
    double total = 0.0;
    for (double z : predictors) {
        shares.append(std::exp(z - largest));
        total += shares.last();
    }
    shares.append(std::exp(-largest));
    total += shares.last();
    for (double &share : shares)
        share /= total;
    return shares;
}

namespace {

// The relevés of the fit: those with a label and a value in every variable row, as the
// variable rows `usedX` and their labels `usedY`. Relevés beyond the label row's end have no
// label.
void casesWithLabel(const lomMatrix &variables, QList<double> &numbers, lomMatrix &usedX, QList<double> &usedY)
{
    const int cases = variables.colCount();
    numbers.resize(cases, -1.0);
    QBitArray mask = variables.missingColumns();
    for (int t = 0; t < cases; ++t) {
        if (numbers.at(t) < 0.0)
            mask.setBit(t);
    }
    dropColumns(mask, variables, usedX);
    usedY = dropMarkedValues(mask, numbers);
}

// The class numbers of the fit. A class that no relevé of the fit holds has probability 0
// and takes no part in it (as R's multinom leaves out empty groups); the others are
// numbered 0, 1, ... in their order. `fitted` receives the fit's number of each class (-1
// for a left-out one), `usedClasses` that of each relevé; returns the count of the fit's
// classes.
int numberFittedClasses(int classCount, const QList<double> &usedY, QList<int> &fitted, QList<int> &usedClasses)
{
    fitted = filledListOrThrow<QList<int>>(classCount, -1);
    for (double y : usedY)
        fitted[int(y)] = 0;
    int fittedCount = 0;
    for (int &f : fitted)
        if (f == 0)
            f = fittedCount++;
    for (double y : usedY)
        usedClasses.append(fitted.at(int(y)));
    return fittedCount;
}

// The library trainer's coefficients, one row per class but the last (the constant last),
// into `start`. False with the reason in `message` when the trainer fails.
bool trainerCoefficients(const lomMatrix &usedX, const QList<int> &usedClasses, int fittedCount,
                         QList<QList<double>> &start, QString &message)
{
    const int variables = usedX.rowCount();
    const int used = usedX.colCount();
    if (fittedCount < 2) {
        message = FailureText + QStringLiteral("die Aufnahmen mit Werten in allen Zeilen gehören zu weniger als 2 Klassen.");
        return false;
    }
    // The constant alone needs no start: Newton's steps from 0 reach the classes' shares.
    if (variables == 0)
        return true;
    // As many terms as relevés fit every relevé's class exactly: the likelihood has no
    // maximum (glm warns "fitted probabilities numerically 0 or 1 occurred").
    if (used < variables + 2) {
        message = FailureText
                  + QStringLiteral("zu wenige Aufnahmen für die Terme (%1 Aufnahmen mit Klasse und Werten, "
                                   "%2 Terme mit der Konstanten).\nEs braucht mehr Aufnahmen als Terme.")
                        .arg(used)
                        .arg(variables + 1);
        return false;
    }
    try {
        alglib::real_2d_array xy;
        xy.setlength(used, variables + 1);
        for (int v = 0; v < variables; ++v) {
            for (int t = 0; t < used; ++t)
                xy[t][v] = usedX.rows.at(v).at(t);
        }
        for (int t = 0; t < used; ++t)
            xy[t][variables] = usedClasses.at(t);
        alglib::ae_int_t info = 0;
        alglib::logitmodel model;
        alglib::mnlreport report;
        alglib::mnltrainh(xy, used, variables, fittedCount, info, model, report);
        if (info <= 0) {
            // The sizes and class numbers the library checks are checked above.
            message = FailureText + QStringLiteral("die Bibliothek gab den Fehler %1 zurück.").arg(info);
            return false;
        }
        alglib::real_2d_array a;
        alglib::ae_int_t unpackedVariables = 0;
        alglib::ae_int_t unpackedClasses = 0;
        alglib::mnlunpack(model, a, unpackedVariables, unpackedClasses);
        for (int c = 0; c + 1 < fittedCount; ++c) {
            start.append(QList<double>());
            for (int v = 0; v <= variables; ++v)
                start.last().append(a[c][v]);
        }
    } catch (const alglib::ap_error &error) {
        message = FailureText + QString::fromStdString(error.msg);
        return false;
    }
    return true;
}

// Leaves out the variable rows that the constant and the rows before them explain over the
// relevés of the fit (as glm gives an aliased term no coefficient), and notes them. Without
// any row left the model is the constant alone: the classes' shares.
void leaveOutAliasedRows(lomMatrix &usedX, QList<DroppedTerms> &dropped)
{
    const QList<int> aliased = aliasedRows(usedX);
    if (aliased.isEmpty())
        return;
    DroppedTerms terms;
    for (int v : aliased)
        terms.rows.append(usedX.rowName(v));
    dropped.append(terms);
    copyRowsExcept(usedX, usedX, aliased);
}

}   // namespace

bool lomMath::logisticRegression(const CalcRequest &request, QString &message)
{
    QList<double> numbers;
    QStringList classes =
        groupLabels(8, (request.optionBits & OptionIgnoreCase) != 0, &numbers);
    if (matrix3.rowCount() == 0 || numbers.isEmpty())
        return false;
    // The empty label, listed first when a relevé has it, is no class.
    if (numbers.contains(-1.0))
        classes.removeFirst();
    if (request.operation == OperationLogisticSquared)
        appendSquaredRows(matrix3);

    lomMatrix usedX;
    QList<double> usedY;
    casesWithLabel(matrix3, numbers, usedX, usedY);
    leaveOutAliasedRows(usedX, droppedTerms);
    const int classCount = int(classes.size());
    QList<int> fitted;
    QList<int> usedClasses;
    const int fittedCount = numberFittedClasses(classCount, usedY, fitted, usedClasses);
    QList<QList<double>> start;
    if (!trainerCoefficients(usedX, usedClasses, fittedCount, start, message))
        return false;

    // The library's trainer stops on a small step of its coefficients, short of the
    // maximum by as much as 1e-3 in the probabilities; Newton's steps from there reach it.
    const LogitFit fit = fitLogitModel(usedX.rows, usedClasses, fittedCount, start);
    if (fit.separated)
        message = SeparatedText;
    const int used = usedX.colCount();
    lomMatrix p;
    for (int c = 0; c < classCount; ++c)
        p.appendRow(fitted.at(c) < 0 ? filledListOrThrow<QList<double>>(used, 0.0) : fit.probabilities.at(fitted.at(c)),
                    -1, classes.at(c));
    p.colTags = usedX.colTags;
    p.copyTo(matrix4, false);
    rankingTable(p, frame4, request.outputCount, request.numberFormat);
    return true;
}
