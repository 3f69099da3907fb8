// The sums over shared species that the similarity indices read, and each index's formula from them.
#pragma once

#include "coverreading.h"
#include "lomrese.h"
#include "similarityrequest.h"

#include <algorithm>
#include <utility>

// The sums over shared species that an index reads, as bits.
enum SharedSum : unsigned {
    SumProducts = 1,     // x: van der Maarel
    SumMinima = 2,       // mins: Bray-Curtis
    SumShared = 4,       // g: "Anzahl Gemeinsame"
    SumDiagnostic = 8,   // k: "Summe Kennart-Indices"
    SumPoints = 16,      // typo and user: the two point indices
    SumCount = 32        // e: Jaccard, Soerensen and the two shares
};

inline unsigned sumsRead(int indexBits)
{
    unsigned need = 0;
    if (indexBits & (JaccardIndex | ShareOfReleve | ShareOfReference | SoerensenIndex))
        need |= SumCount;
    if (indexBits & VanDerMaarelIndex)
        need |= SumProducts;
    if (indexBits & BrayCurtisIndex)
        need |= SumMinima;
    if (indexBits & SharedCount)
        need |= SumShared;
    if (indexBits & DiagnosticSumIndex)
        need |= SumDiagnostic;
    if (indexBits & (TypoPointsIndex | UserPointsIndex))
        need |= SumPoints;
    return need;
}

// Where the sums go, one entry per compared relevé (or reference relevé).
struct SumTargets {
    int *e;
    double *x, *mins, *g, *k, *typo, *user;
};

// Calls Kernel<Need>::add(args...) with the runtime set of sums `need` turned into the
// template's Need, so that an index asked alone costs only its own arithmetic.
template <template <unsigned> class Kernel, unsigned Bit = 1, unsigned Need = 0, typename... Args>
void addSums(unsigned need, Args &&...args)
{
    if constexpr (Bit > SumCount) {
        Kernel<Need>::add(std::forward<Args>(args)...);
    } else if (need & Bit) {
        addSums<Kernel, (Bit << 1), (Need | Bit)>(need, std::forward<Args>(args)...);
    } else {
        addSums<Kernel, (Bit << 1), Need>(need, std::forward<Args>(args)...);
    }
}

// Adds one species shared by a relevé (cover a) and a reference relevé (value b) to the
// sums at place j: ga and ka are a's weights in "Anzahl Gemeinsame" and "Summe
// Kennart-Indices", typo and user its points for b's class; only the sums in Need are added.
template <unsigned Need>
inline void addSharedSpecies(const SumTargets &t, int j, double a, double b, double ga, double ka, double typo,
                             double user)
{
    if constexpr ((Need & SumCount) != 0)
        ++t.e[j];
    if constexpr ((Need & SumProducts) != 0)
        t.x[j] += a * b;
    if constexpr ((Need & SumMinima) != 0)
        t.mins[j] += std::min(a, b);
    if constexpr ((Need & SumShared) != 0)
        t.g[j] += ga;
    if constexpr ((Need & SumDiagnostic) != 0)
        t.k[j] += ka * b;
    if constexpr ((Need & SumPoints) != 0) {
        t.typo[j] += typo;
        t.user[j] += user;
    }
}

// The reference class of a value for the point indices: 0 below 1.5, 1 below 2.5, 2 below
// 3.5, 3 from there on.
inline int pointClassOf(double classNumber)
{
    return (classNumber >= 1.5) + (classNumber >= 2.5) + (classNumber >= 3.5);
}

// The weight of a relevé's cover in "Summe Kennart-Indices": its presence for transform
// code 0, else its transformed value.
inline double diagnosticWeight(int t4, double cover)
{
    return t4 == 0 ? (cover > PresenceThreshold ? 1.0 : 0.0) : LomRese::transformValue(t4, cover);
}

// The formulas. e, nR and nRef count species (whole numbers); the divisions are in floating
// point. sr, sf, qr and qf are the relevé's and the reference relevé's sums of transformed
// values and of their squares.
inline double jaccardValue(int e, int nR, int nRef)
{
    return nR + nRef < 1 ? 0 : e / double(nR + nRef - e);
}

inline double shareOfReleveValue(int e, int nR)
{
    return nR < 1 ? 0 : e / double(nR);
}

inline double shareOfReferenceValue(int e, int nRef)
{
    return nRef < 1 ? 0 : e / double(nRef);
}

inline double soerensenValue(int e, int nR, int nRef)
{
    return nR + nRef < 1 ? 0 : 2.0 * e / double(nR + nRef);
}

inline double brayCurtisValue(double mins, double sr, double sf)
{
    const double sum = sr + sf;
    return sum <= 0 ? 0 : 2 * mins / sum;
}

inline double maarelValue(double x, double qr, double qf)
{
    const double sum = qr + qf - x;
    return sum <= 0 ? 0 : x / sum;
}

// A reference relevé without points gives 0 rather than 0 / 0.
inline double userPointsValue(double points, bool normalise, double ownPoints)
{
    if (!normalise)
        return points;
    return ownPoints == 0 ? 0 : points / ownPoints;
}

// The values of index `bit` along a row of pairs, one per place i, from the shared sums at
// each place: `pair` gives what the formulas read of the pair at place i besides the sums
// (the relevé's entries nR, its sums sr and qr; the reference relevé's entries nRef, its sums
// sf and qf and its own points), `fill` takes the formula as a function of the place and
// writes the row. The relevé against every reference relevé and a reference relevé against
// every relevé use the same formulas; each index's formula becomes a plain loop of its own.
template <typename Pair, typename Fill>
void fillIndexRow(int bit, const SumTargets &sums, const Pair &pair, bool normaliseUser, Fill &&fill)
{
    const int *e = sums.e;
    const double *x = sums.x;
    const double *mins = sums.mins;
    const double *g = sums.g;
    const double *k = sums.k;
    const double *typo = sums.typo;
    const double *user = sums.user;
    switch (bit) {
    case JaccardIndex:
        fill([&](int i) { return jaccardValue(e[i], pair.nR(i), pair.nRef(i)); });
        break;
    case ShareOfReleve:
        fill([&](int i) { return shareOfReleveValue(e[i], pair.nR(i)); });
        break;
    case ShareOfReference:
        fill([&](int i) { return shareOfReferenceValue(e[i], pair.nRef(i)); });
        break;
    case SoerensenIndex:
        fill([&](int i) { return soerensenValue(e[i], pair.nR(i), pair.nRef(i)); });
        break;
    case BrayCurtisIndex:
        fill([&](int i) { return brayCurtisValue(mins[i], pair.sr(i), pair.sf(i)); });
        break;
    case VanDerMaarelIndex:
        fill([&](int i) { return maarelValue(x[i], pair.qr(i), pair.qf(i)); });
        break;
    case SharedCount:
        fill([&](int i) { return g[i]; });
        break;
    case TypoPointsIndex:
        fill([&](int i) { return typo[i]; });
        break;
    case UserPointsIndex:
        fill([&](int i) { return userPointsValue(user[i], normaliseUser, pair.ownPoints(i)); });
        break;
    default:   // "Summe Kennart-Indices"
        fill([&](int i) { return k[i]; });
        break;
    }
}
