// The failing allocation of the memory tests: heap blocks refused when asked to, the record of where a refused block was asked for, the room checks it watches, and the failures it puts off inside Qt's steps that cannot be taken back.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QStandardItemModel>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <unistd.h>

#include "childprocess.h"
#include "failingallocation.h"
#include "memoryshortage.h"

namespace {

// Called through pointers, so that the compiler cannot leave a pair of calls out.
void *(*volatile heapTake)(std::size_t) = std::malloc;
void *(*volatile heapResize)(void *, std::size_t) = std::realloc;
void (*volatile heapGive)(void *) = std::free;

// What a writer of the failing allocation's records wrote.
QByteArray written(void (*write)(int))
{
    int ends[2];
    if (pipe(ends) != 0)
        return QByteArray("no pipe");
    write(ends[1]);
    ::close(ends[1]);
    return readToEnd(ends[0]);
}

}   // namespace

// The failing allocation reaches the heap itself when asked to: the n-th block of malloc and
// its kin, Qt's texts under a budget, a failed realloc that keeps its block; the program's
// objects alone by default; and the walk's own bookkeeping neither counted nor refused.
TEST(FailingAllocation, RefusesHeapBlocksOnlyWhenAskedTo)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    failAllocation(2, CountedAllocations::EveryBlock);
    void *first = heapTake(16);
    void *second = heapTake(16);
    EXPECT_TRUE(allocationFailed());
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    heapGive(first);

    void *kept = heapTake(32);
    ASSERT_NE(kept, nullptr);
    std::memcpy(kept, "unchanged", 10);
    failAllocation(1, CountedAllocations::EveryBlock);
    EXPECT_EQ(heapResize(kept, 1 << 20), nullptr);
    EXPECT_TRUE(allocationFailed());
    EXPECT_STREQ(static_cast<const char *>(kept), "unchanged");
    heapGive(kept);

    limitAllocations(4096, CountedAllocations::EveryBlock);
    QString text;
    EXPECT_THROW(text.resize(100000), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());

    failAllocation(1);
    void *block = heapTake(16);
    EXPECT_NE(block, nullptr);
    heapGive(block);
    EXPECT_THROW(delete new int(1), std::bad_alloc);
    EXPECT_TRUE(allocationFailed());

    failAllocation(1, CountedAllocations::EveryBlock);
    {
        const UncountedAllocations uncounted;
        block = heapTake(16);
        EXPECT_NE(block, nullptr);
        heapGive(block);
    }
    EXPECT_EQ(heapTake(16), nullptr);
    EXPECT_TRUE(allocationFailed());
}

// The record of the refused allocation: how it was asked for (operator new, which throws, or a
// heap call, which answers nothing) and the caller's stack; nothing where none was refused
// since the last arming.
TEST(FailingAllocation, TellsWhereTheRefusedBlockWasAskedFor)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    const auto recorded = [] { return written(writeFailedAllocation); };
    failAllocation(1, CountedAllocations::EveryBlock);
    void *none = heapTake(16);
    const bool refused = allocationFailed();
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(refused);
    QByteArray text = recorded();
    EXPECT_TRUE(text.startsWith("A heap call\nC 0 0 -\n")) << text.constData();
    EXPECT_GE(text.count('\n'), 4) << text.constData();

    bool thrown = false;
    failAllocation(1);
    try {
        static int *volatile made;   // kept, so that the compiler leaves the allocation in
        made = new int(1);
        delete made;
    } catch (const std::bad_alloc &) {
        thrown = true;
    }
    EXPECT_TRUE(allocationFailed());
    EXPECT_TRUE(thrown);
    text = recorded();
    EXPECT_TRUE(text.startsWith("A operator new\n")) << text.constData();

    failAllocation(1000000);
    EXPECT_FALSE(allocationFailed());
    EXPECT_EQ(recorded(), QByteArray());
}

// A chosen failure that falls inside the parts of Qt that cannot take back a half-done step
// goes to the next allocation after them. Each sweep fails the n-th object allocation of one
// step for n = 1, 2, ... until the step gets through: a widget's constructor, refused where its
// own part fails, leaves no widget behind in the application's list; an accessibility look-up
// and a persistent index moved and dropped, all of whose allocations lie in those parts, are
// refused nowhere, and the entry and the index work afterwards.
TEST(FailingAllocation, PutsAFailureInsideQtsUntakebackableStepsOffToTheNextAllocation)
{
    const auto sweep = [](const std::function<void()> &step) {
        int refused = 0;
        for (long n = 1; n < 10000; ++n) {
            failAllocation(n);
            try {
                step();
            } catch (const std::bad_alloc &) {
            }
            if (!allocationFailed())
                return refused;
            ++refused;
        }
        return -1;
    };
    QWidget parent;
    const auto widgetsBefore = QApplication::allWidgets().size();
    QList<QLabel *> labels;
    EXPECT_GT(sweep([&] { labels.append(new QLabel(QStringLiteral("Fagus"), &parent)); }), 0);
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore + labels.size());

    auto *label = new QLabel(&parent);
    // Every allocation of the look-up lies in the accessibility code.
    EXPECT_EQ(sweep([&] { QAccessible::queryAccessibleInterface(label); }), 0);
    QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->object(), label);

    QStandardItemModel model(3, 1);
    EXPECT_EQ(sweep([&] {
                  QPersistentModelIndex held(model.index(0, 0));
                  held = model.index(1, 0);
                  held = model.index(2, 0);
              }),
              0);
    QPersistentModelIndex kept(model.index(2, 0));
    model.removeRow(0);
    EXPECT_EQ(kept.row(), 1);
}

// The room checks since the arming, and what they cover: a check of a room covers the blocks
// taken after it up to that room, net of what was freed since; a part of the reserve given
// back is room had as well; nothing is covered without a check since the arming, nor before
// it. Refused from the chosen one on, a check throws as a shortage would and is recorded as
// the refused allocation, while other blocks are still given.
TEST(FailingAllocation, WatchesTheRoomChecksAndWhatTheyCover)
{
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls are the sanitizer's own here";
    requireRoom(1 << 20);
    watchAllocations(CountedAllocations::EveryBlock);
    EXPECT_FALSE(roomCovers(16));
    requireRoom(1 << 20);
    EXPECT_TRUE(roomCovers(1000 << 10));
    void *taken = heapTake(600 << 10);
    EXPECT_TRUE(roomCovers(300 << 10));
    EXPECT_FALSE(roomCovers(500 << 10));
    heapGive(taken);
    EXPECT_TRUE(roomCovers(1000 << 10));
    EXPECT_FALSE(roomCovers(2 << 20));
    const bool held = keepReserve();
    ASSERT_TRUE(held);
    ASSERT_TRUE(releaseReserve(ReservePart::Message));
    EXPECT_TRUE(roomCovers(WindowRoomBytes));
    keepReserve();
    const std::vector<RoomCheckSeen> seen = roomChecksSeen();
    EXPECT_FALSE(allocationFailed());
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].bytes, std::size_t(1) << 20);
    EXPECT_FALSE(seen[0].released);
    EXPECT_GT(seen[0].callerCount, 0);
    EXPECT_EQ(seen[1].bytes, WindowRoomBytes);
    EXPECT_TRUE(seen[1].released);
    EXPECT_GT(seen[1].allocation, seen[0].allocation);

    refuseRoomChecks(2);
    EXPECT_NO_THROW(requireRoom(1 << 20));
    EXPECT_THROW(requireRoom(1 << 20), std::bad_alloc);
    void *block = heapTake(1 << 20);
    EXPECT_NE(block, nullptr);
    heapGive(block);
    EXPECT_EQ(roomChecksAsked(), 2);
    EXPECT_TRUE(allocationFailed());
    const QByteArray text = written(writeFailedAllocation);
    // The check before it had room for it: a refused check is covered, and says so.
    EXPECT_TRUE(text.startsWith("A room check\nC 1 1 ")) << text.constData();
    EXPECT_NO_THROW(requireRoom(1 << 20));
}

// A chosen failure put off inside Qt's steps that cannot be taken back is counted by whether
// a room check made since the arming covered it: a widget built after a check of its room
// (the put-offs covered), a widget built without one (uncovered, where a real shortage would
// have struck inside Qt). The audit finds the uncovered widget work without a chosen failure,
// and writes where the first of it was asked for.
TEST(FailingAllocation, CountsThePutOffFailuresByTheRoomCheckCoveringThem)
{
    QWidget parent;
    const auto sweep = [&](bool checked) {
        PutOffs total;
        for (long n = 1; n < 10000; ++n) {
            failAllocation(n);
            try {
                if (checked)
                    requireRoom();
                delete new QLabel(QStringLiteral("Fagus"), &parent);
            } catch (const std::bad_alloc &) {
            }
            total.covered += putOffs().covered;
            total.uncovered += putOffs().uncovered;
            if (!allocationFailed())
                break;
        }
        return total;
    };
    const PutOffs checked = sweep(true);
    EXPECT_GT(checked.covered, 0);
    EXPECT_EQ(checked.uncovered, 0);
    const PutOffs unchecked = sweep(false);
    EXPECT_EQ(unchecked.covered, 0);
    EXPECT_GT(unchecked.uncovered, 0);

    auditWidgetWork(true);
    watchAllocations(CountedAllocations::EveryBlock);
    delete new QLabel(QStringLiteral("Carex"), &parent);
    allocationFailed();
    EXPECT_GT(putOffs().uncovered, 0);
    const QByteArray text = written(writeUncoveredWidgetWork);
    EXPECT_TRUE(text.startsWith("U ")) << text.constData();
    EXPECT_TRUE(text.contains("QWidgetPrivate")) << text.constData();
    watchAllocations(CountedAllocations::EveryBlock);
    requireRoom();
    delete new QLabel(QStringLiteral("Carex"), &parent);
    allocationFailed();
    auditWidgetWork(false);
    EXPECT_EQ(putOffs().uncovered, 0);
    EXPECT_EQ(written(writeUncoveredWidgetWork), QByteArray());
}
