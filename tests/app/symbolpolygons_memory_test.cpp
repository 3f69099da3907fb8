// The polygons of the plot symbols where memory runs out: the triangle and the cross stop with
// std::bad_alloc when the block of their corners cannot be had, instead of writing through it.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <new>

#include "childprocess.h"
#include "failingallocation.h"
#include "plotsymbolpixmap.h"

TEST(SymbolPolygons, ACornerListThatCannotBeHadStopsTheDrawing)
{
    // Qt's lists take their blocks by heap calls, which only the normal build can refuse.
    if (!heapCallsRefusable())
        GTEST_SKIP() << "the heap calls cannot be refused under the address sanitizer";
    using Draw = void (*)(const QRectF &, QPainter &);
    const struct {
        const char *shape;
        Draw draw;
    } shapes[] = {{"triangle", drawTriangleSymbol}, {"cross", drawCrossSymbol}};
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.shape);
        // In a child: the fault this guards against is a write through a null pointer.
        const ChildReport report = runInChild([] { return true; }, [&shape] {
            QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setBrush(Qt::black);
            bool refused = false;
            failAllocation(1, CountedAllocations::EveryBlock);
            try {
                shape.draw(QRectF(4, 4, 40, 40), painter);
            } catch (const std::bad_alloc &) {
                refused = true;
            }
            const bool failed = allocationFailed();
            // With memory back the same drawing inks the picture.
            shape.draw(QRectF(4, 4, 40, 40), painter);
            painter.end();
            const bool inked = qAlpha(image.pixel(24, 30)) != 0;
            return QByteArray(refused && failed && inked ? "ok"
                              : !refused                  ? "the drawing went on"
                              : !failed                   ? "no allocation refused"
                                                          : "the drawing with memory back inked nothing"); });
        ASSERT_TRUE(report.finished);
        EXPECT_EQ(report.text, QByteArray("ok"));
    }
}
