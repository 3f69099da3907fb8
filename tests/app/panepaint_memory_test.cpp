// Painting a pane's cells with memory short: the paint runs from the event loop after the command that changed the table, so a shortage met there stays inside the paint.
#include "failingallocation.h"
#include "lomdelegate.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <new>
#include <string>

// An allocation of a cell's paint failing, the n-th for n = 1, 2, 4 … (a failure deeper in
// Qt's own painting may end the program before it reaches the delegate), the cursor cell's and
// a plain one's:
// nothing leaves paint(), and the paint that gets through draws the cell.
TEST(PanePaintMemory, AShortageWhilePaintingACellStaysInThePaint)
{
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Fagus sylvatica subsp. orientalis")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("12345.678901")));
    QTableView view;
    view.setModel(&model);
    LomDelegate delegate;
    delegate.setFocusVariant(2);
    for (const bool focus : {false, true}) {
        for (int column : {0, 1}) {
            SCOPED_TRACE(std::string(focus ? "cursor cell" : "plain cell") + " column " + std::to_string(column));
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.widget = &view;
            option.rect = QRect(0, 0, 60, 20);
            if (focus)
                option.state |= QStyle::State_HasFocus;
            const QModelIndex index = model.index(0, column);
            int failures = 0;
            bool through = false;
            for (long n = 1; n <= (1L << 16) && !through; n *= 2) {
                SCOPED_TRACE("allocation " + std::to_string(n));
                QImage image(80, 30, QImage::Format_ARGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                bool escaped = false;
                failAllocation(n);
                try {
                    delegate.paint(&painter, option, index);
                } catch (const std::bad_alloc &) {
                    escaped = true;
                }
                through = !allocationFailed();
                failures += through ? 0 : 1;
                EXPECT_FALSE(escaped);
                painter.end();
                if (!through)
                    continue;
                // The text, or the cursor cell's ground, is on the white.
                int drawn = 0;
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 60; ++x)
                        drawn += image.pixel(x, y) != QColor(Qt::white).rgb() ? 1 : 0;
                EXPECT_GT(drawn, 0);
            }
            EXPECT_TRUE(through);
            EXPECT_GE(failures, 1);
        }
    }
}
