// The reference comparison command: runs the matrix or the determination of one request.
#include "similaritycommand.h"

#include "lomrese.h"
#include "lommatrix.h"
#include "lomtable.h"
#include "speciesanalysis.h"

QStringList similarityMatrixLines(LomBuf &table, lomSettings *settings, const SimilarityRequest &request)
{
    LomRese rese(&table, nullptr, settings);
    lomMatrix matrix;
    rese.similarityMatrix(request, &table, matrix);
    const NumberFormat format;   // precisions and decimals -1, selector 'e', styles 'f' and 'g'
    return matrixToLines(matrix, &format);
}

bool runSimilarity(LomBuf &table, lomArtDbModel *speciesDb, lomSettings *settings, SimilarityRequest &request,
                   quint32 checkOptions, QWidget *parent)
{
    if (request.mode == SimilarityMatrixMode) {
        QStringList lines = similarityMatrixLines(table, settings, request);
        TableRequest window;
        window.icon = QStringLiteral("Aehnlichkeiten");
        window.title = QStringLiteral("Ähnlichkeiten");
        window.rowLabelColumn = -1;
        window.lines = &lines;
        openTableWindow(window, parent, false);
    } else if (request.mode == SimilarityDetermine) {
        LomRese rese(&table, speciesDb, settings);
        rese.determine(request, parent, (checkOptions & CheckNaAsTrace) != 0);
    }
    return true;
}
