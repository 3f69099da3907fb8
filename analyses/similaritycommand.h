// The reference comparison command: similarity matrix or determination for one request.
#pragma once

#include "similarityrequest.h"

#include <QStringList>

class LomBuf;
class QWidget;
class lomArtDbModel;
class lomSettings;

// Mode 3 opens the modeless window "Ähnlichkeiten" with the similarity matrix of the header
// rows in role mark set 2; mode 1 determines the relevés against request.reference ("NA"
// entries count as 0.01 percent with bit 0x200 of the data-check options), asking first
// whether to go on when Bray-Curtis or van der Maarel would read invalid reference covers,
// and telling afterwards how many invalid relevé covers it met; other modes do nothing. The
// matrix tells how many numbers its square root or log10 could not take.
// True when the determination added rows to the table; the matrix leaves it unchanged.
bool runSimilarity(LomBuf &table, lomArtDbModel *speciesDb, lomSettings *settings, SimilarityRequest &request,
                   quint32 checkOptions, QWidget *parent);

// The lines of the similarity matrix of mode 3, as the window shows them, its progress
// shown over `parent`; no lines when the user cancelled. `untransformable`, when given,
// receives the number of cells of the chosen rows that the transformation could not take.
QStringList similarityMatrixLines(LomBuf &table, lomSettings *settings, const SimilarityRequest &request,
                                  QWidget *parent = nullptr, int *untransformable = nullptr);
