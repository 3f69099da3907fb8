// Table document: its contents exchanged with another document's, copied aside and put back whole.
#include "lombuf.h"

#include <utility>

void LomBuf::swapReadContents(LomBuf &other) noexcept
{
    std::swap(firstKopfRow, other.firstKopfRow);
    std::swap(firstArtRow, other.firstArtRow);
    std::swap(firstColumn, other.firstColumn);
    kopfHeads.swap(other.kopfHeads);
    artHeads.swap(other.artHeads);
    kopfData.swapContents(other.kopfData);
    artData.swapContents(other.artData);
    std::swap(lastTidy, other.lastTidy);
    filePath.swap(other.filePath);
    importFolder.swap(other.importFolder);
    std::swap(oldFormRead, other.oldFormRead);
    std::swap(repeatedEntries.count, other.repeatedEntries.count);
    repeatedEntries.first.swap(other.repeatedEntries.first);
}

void LomBuf::copyContentsTo(LomBuf &copy) const
{
    copy.headCells = headCells;
    copy.firstKopfRow = firstKopfRow;
    copy.firstArtRow = firstArtRow;
    copy.firstColumn = firstColumn;
    copy.kopfHeads = kopfHeads;
    copy.artHeads = artHeads;
    copy.kopfData = kopfData;
    copy.artData = artData;
    copy.lastTidy = lastTidy;
    copy.filePath = filePath;
    copy.importFolder = importFolder;
    copy.oldFormRead = oldFormRead;
    copy.repeatedEntries = repeatedEntries;
}

void LomBuf::putBackContents(LomBuf &copy, bool recordAsTaken) noexcept
{
    swapReadContents(copy);
    if (!recording || !recordAsTaken)
        return;
    // The rows and heads are those the last taken record left: nothing since is to be taken.
    kopfData.restartRecord();
    artData.restartRecord();
    recordedKopfHeads = kopfHeads;
    recordedArtHeads = artHeads;
    removedLines.clear();
    recordMixed = false;
}
