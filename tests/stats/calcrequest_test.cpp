// A new calculation request carries the defaults every command starts from.
#include <gtest/gtest.h>

#include "calcrequest.h"

// The helper calcRequest() sets only category and operation, so a test that names no other field
// runs with the values pinned here.
TEST(CalcRequest, Defaults)
{
    const CalcRequest r;
    EXPECT_EQ(r.category, 0);
    EXPECT_EQ(r.operation, 11);
    EXPECT_EQ(r.pairMode, 40);
    EXPECT_EQ(r.outputCount, 5);
    EXPECT_EQ(r.randomRounds, 100);
    EXPECT_DOUBLE_EQ(r.minDeviation, 0.001);
    EXPECT_DOUBLE_EQ(r.minShare, 0.05);
    // The OR of the five bit fields is 0 only when each of them is 0, so no statistic, test,
    // option or role is preselected.
    EXPECT_EQ(r.statisticBits | r.statisticBits2 | r.testBits | r.optionBits | r.roleBits, 0u);
    EXPECT_TRUE(r.spareText.isEmpty() && r.coverTransformText.isEmpty() && r.selectionText.isEmpty());
    EXPECT_EQ(r.numberFormat.precision1, -1);
    EXPECT_EQ(r.numberFormat.fixedDecimals2, -1);
    EXPECT_EQ(r.numberFormat.selector, 'e');
    EXPECT_EQ(r.numberFormat.style1, 'f');
    EXPECT_EQ(r.numberFormat.style2, 'g');
    EXPECT_EQ(r.coverKind, 4);
    EXPECT_EQ(r.orderMode, 0);
    EXPECT_EQ(r.orderRow, -1);
    EXPECT_EQ(r.indicatorChoice, 0);
}
