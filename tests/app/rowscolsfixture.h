// A main window over a table of the test's own, for the tests of the row and column commands.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

#include "filefolder.h"
#include "printtexts.h"
#include "../table/tablefixture.h"
#include "actiontrigger.h"
#include "choiceanswer.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomchoice.h"
#include "lomed.h"
#include "lomfilter.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "windowchanged.h"


// The window with the shipped catalogue and species lists, no settings file, and the
// table written from `lines` (joined with line breaks) opened from the command line.
class RowsColsWindow : public ::testing::Test {
protected:
    void openWindow(const QStringList &lines, QSize size = QSize(900, 600))
    {
        const QString source = programDir();
        QFile::link(source + QStringLiteral("/lomarixDlg.$ms"), dir.filePath(QStringLiteral("lomarixDlg.$ms")));
        QFile::link(source + QStringLiteral("/DB"), dir.filePath(QStringLiteral("DB")));
        const QString file = dir.filePath(QStringLiteral("tabelle.tab"));
        writeOrFail(file, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        const QStringList arguments{QStringLiteral("lomarix"), file};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(size);
        window->show();
        window->adjustColWidth();
        window->adjustRowHeight();
        editorTyped = false;
        keyAutoRepeat = false;
    }

    void trigger(const char *name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        seam.modifiers = modifiers;
        triggerAction(*window, name);
        seam.modifiers = Qt::NoModifier;
    }

    LomBufInterface &layer() const { return *window->bufInterface; }
    // Whether the table counts as changed (the save question would come).
    bool changed() const { return windowChanged(*window); }
    LomBuf &table() const { return *window->bufInterface->document(); }
    // A cell in table coordinates.
    QString cell(int area, int row, int col) const { return table().getCellText(RlomCell{area, row, col}); }
    QStringList labels(QChar part) const { return table().getRowLabels(part); }
    // The data cells of a header row ('k') or species row ('a').
    QStringList rowTexts(QChar part, int row) const
    {
        QStringList texts;
        const int area = part == QLatin1Char('k') ? 2 : 4;
        for (int c = 0; c < table().columnCount(); ++c)
            texts << cell(area, row, c);
        return texts;
    }
    // Places the cursor on a cell given in table coordinates.
    void placeCursor(int area, int row, int col) { window->gotoCell(RlomCell{area, row, col}, true, false, false); }
    RlomCell cursorInTable() const { return layer().toTableCell(window->currentCell); }
    void markRows(QChar part, const QString &flags)
    {
        table().setLineMarks(part == QLatin1Char('k') ? part : QLatin1Char('a'), flags);
    }

    ScriptedSeam seam;   // built before the window, gone after it
    QTemporaryDir dir;
    std::unique_ptr<Lomed> window;
};

// Dialog answers for the scripted seam: radio `radio` counted over the whole dialog (-1
// leaves the preset one), then the extra step, then OK.
inline ScriptedInteraction::DialogHandler answerChoice(int radio,
                                                       std::function<void(lomChoice &)> extra = nullptr)
{
    return answerChoiceDialog(true, [radio, extra](lomChoice &choice) {
        if (radio >= 0)
            entryWidget<QAbstractButton>(choice, RadioKind, radio)->setChecked(true);
        if (extra)
            extra(choice);
    });
}

inline ScriptedInteraction::DialogHandler cancelChoice(std::function<void(lomChoice &)> look = nullptr)
{
    return answerChoiceDialog(false, std::move(look));
}

// Widgets of a choice dialog by kind and position.
inline QAbstractButton *checkBox(lomChoice &choice, int index)
{
    return entryWidget<QAbstractButton>(choice, CheckKind, index);
}
inline QComboBox *comboBox(lomChoice &choice, int index)
{
    return entryWidget<QComboBox>(choice, ComboKind, index);
}
inline QLineEdit *lineEdit(lomChoice &choice, int index)
{
    return entryWidget<QLineEdit>(choice, LineKind, index);
}
inline QListWidget *listWidget(lomChoice &choice, int index)
{
    return entryWidget<QListWidget>(choice, ListKind, index);
}
inline QAbstractButton *radioButton(lomChoice &choice, int index)
{
    return entryWidget<QAbstractButton>(choice, RadioKind, index);
}
