// The cover transformation between its dialog choices and the record the transformation reads.
#include "lommenuactions.h"

namespace {

// A cover-code kind as stored; anything outside the six kinds counts as the first.
int knownKind(int kind)
{
    return kind >= 0 && kind <= 5 ? kind : 0;
}

}   // namespace

CoverTransformChoice lomMenuActions::fromCoverTransform(const CoverTransform &transform)
{
    CoverTransformChoice choice;
    choice.inKind = knownKind(transform.inputKind);
    choice.outKind = knownKind(transform.outputKind);
    return choice;
}

CoverTransform lomMenuActions::toCoverTransform(const CoverTransformChoice &choice)
{
    // The method combo lists presence, ordinal, square root, log10 and 2.5 x log10(10 + x).
    static const int methods[] = {1, 2, 3, 7, 8};
    CoverTransform transform;
    if (choice.methodIndex >= 0 && choice.methodIndex < 5)
        transform.method = methods[choice.methodIndex];
    if (choice.rankModeIndex >= 0 && choice.rankModeIndex < 4)
        transform.rankMode = choice.rankModeIndex + 1;
    transform.inputKind = knownKind(choice.inKind);
    transform.outputKind = knownKind(choice.outKind);
    return transform;
}
