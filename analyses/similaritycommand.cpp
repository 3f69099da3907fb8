// The reference comparison command: runs the matrix or the determination of one request.
#include "similaritycommand.h"

#include "coverreading.h"
#include "lombuf.h"
#include "lomrese.h"
#include "lomsettings.h"
#include "lommatrix.h"
#include "lomtable.h"
#include "messages.h"
#include "speciesanalysis.h"
#include "textfiles.h"

namespace {

// Bray-Curtis and van der Maarel weigh by the reference's covers: with invalid ones among
// them the user decides whether to go on.
bool referenceCoversAccepted(int invalidCount, const SimilarityRequest &request)
{
    if (invalidCount <= 0 || !(request.indexBits & (BrayCurtisIndex | VanDerMaarelIndex)))
        return true;
    const QString text = QStringLiteral("Die Referenz enthält ungültige Deckungen.\nIch habe ")
                         + QString::number(invalidCount) + QStringLiteral(" mal solche angetroffen.\n")
                         + QStringLiteral(" Der Deckungscode ist vielleicht nicht richtig eingestellt.");
    return askQuestion(text, QStringLiteral("Trotzdem weiter?")) == AnswerYes;
}

// The determination's steps, the question and the warning between them.
void runDetermination(LomBuf &table, lomArtDbModel *speciesDb, lomSettings *settings, SimilarityRequest &request,
                      bool naAsTrace, QWidget *parent)
{
    LomRese rese(&table, speciesDb, settings);
    LomRese::InvalidCoverCounts invalid;
    if (!rese.readForDetermination(request, parent, naAsTrace, invalid)
        || !referenceCoversAccepted(invalid.reference, request) || !rese.computeDetermination(request, parent))
        return;
    warnInvalidCovers(invalid.releves);
    if (request.ranks > 0)
        rese.writeDetermination(rese.results, &table, request);
}

// Says how many numbers of the chosen rows the square root (CoverSquareRoot) or log10
// (CoverLog10) could not take: they are left out of every pair they belong to.
void tellUntransformable(int count, int transform)
{
    if (count <= 0)
        return;
    const bool one = count == 1;
    QString why;
    if (transform == CoverSquareRoot)
        why = one ? QStringLiteral(" ist negativ und hat keine Quadratwurzel")
                  : QStringLiteral(" sind negativ und haben keine Quadratwurzel");
    else
        why = one ? QStringLiteral(" ist 0 oder negativ und hat keinen log10")
                  : QStringLiteral(" sind 0 oder negativ und haben keinen log10");
    showMessage(QString::number(count) + (one ? QStringLiteral(" Wert") : QStringLiteral(" Werte"))
                    + QStringLiteral(" der gewählten Zeilen") + why
                    + (one ? QStringLiteral("; er fehlt in seinen Paaren.") : QStringLiteral("; sie fehlen in ihren Paaren.")),
                QStringLiteral("Ähnlichkeiten"));
}

}   // namespace

QStringList similarityMatrixLines(LomBuf &table, lomSettings *settings, const SimilarityRequest &request,
                                  QWidget *parent, int *untransformable)
{
    LomRese rese(&table, nullptr, settings);
    lomMatrix matrix;
    if (!rese.similarityMatrix(request, &table, matrix, 0, parent, untransformable))
        return {};
    // The decimals of the number-format settings, as every other result window shows them.
    const NumberFormat format = settings ? settings->getNumberFormat() : NumberFormat();
    return matrixToLines(matrix, &format);
}

bool runSimilarity(LomBuf &table, lomArtDbModel *speciesDb, lomSettings *settings, SimilarityRequest &request,
                   quint32 checkOptions, QWidget *parent)
{
    if (request.mode == SimilarityMatrixMode) {
        int untransformable = 0;
        QStringList lines = similarityMatrixLines(table, settings, request, parent, &untransformable);
        if (lines.isEmpty())
            return false;   // cancelled
        TableRequest window;
        window.icon = QStringLiteral("Aehnlichkeiten");
        window.title = QStringLiteral("Ähnlichkeiten");
        window.rowLabelColumn = -1;
        window.lines = &lines;
        window.folder = table.dialogFolder();
        openTableWindow(window, parent, false);
        tellUntransformable(untransformable, request.releveTransform.method);
        return false;
    }
    if (request.mode != SimilarityDetermine)
        return false;
    // The determination writes nothing but header rows at the end of the header part.
    const int rowsBefore = table.kopfRowCount();
    runDetermination(table, speciesDb, settings, request, (checkOptions & CheckNaAsTrace) != 0, parent);
    return table.kopfRowCount() != rowsBefore;
}
