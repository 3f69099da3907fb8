// The action walk's side of the interaction seam: every question of the program answered by one policy.
#include "walkseam.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "lomchoice.h"
#include "lomtable.h"
#include "lomtree.h"
#include "messages.h"
#include "programinteraction.h"

namespace {

// The lowest button of the set; Ok when none is offered.
int firstButton(int buttons)
{
    for (int bit = 0; bit < 31; ++bit)
        if (buttons & (1 << bit))
            return 1 << bit;
    return AnswerOk;
}

// A small ESRI ASCII grid: three columns, two rows, one cell without data.
const char *const smallGrid = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 10\n"
                              "NODATA_value -9999\n1 2 3\n4 5 -9999\n";

// The first entry of the tree that names a function (a group names none), depth first.
QTreeWidgetItem *firstFunction(QTreeWidget *tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->text(1).isEmpty())
            return *it;
    return nullptr;
}

}   // namespace

WalkSeam::WalkSeam(const QString &filesDir_, const QString &tablePath_)
    : filesDir(filesDir_), tablePath(tablePath_)
{
    setInteraction(this);
}

WalkSeam::~WalkSeam()
{
    setInteraction(nullptr);
}

void WalkSeam::startAction()
{
    shown.clear();
    faults.clear();
    notes.clear();
    lastDialog.clear();
    lastDialogRuns = 0;
    answersGiven = 0;
    firstChoiceKey.clear();
    firstChoiceRadios = 0;
    firstChoicePreset = -1;
}

void WalkSeam::noteAnswer()
{
    ++answersGiven;
    answered();
}

void WalkSeam::chooseRadio(lomChoice &choice)
{
    if (!firstChoiceKey.isEmpty())
        return;
    const QList<ChoiceEntry> &radios = choice.entries(RadioKind);
    firstChoiceKey = choice.windowTitle();
    firstChoiceRadios = int(radios.size());
    // The one the dialog answers with is the last checked.
    for (int i = 0; i < radios.size(); ++i) {
        auto *button = qobject_cast<QAbstractButton *>(radios.at(i).widget);
        firstChoiceKey += QLatin1Char('|') + (button ? button->text() : QString());
        if (button && button->isChecked())
            firstChoicePreset = i;
    }
    // The radios of a dialog are one choice, over its group boxes.
    if (radioChoice >= 0 && radioChoice < radios.size())
        choice.checkRadio(radioChoice);
}

QStringList WalkSeam::messageTexts() const
{
    QStringList texts;
    for (const Shown &s : shown)
        if (s.kind == QLatin1String("message") || s.kind == QLatin1String("question"))
            texts << s.text;
    return texts;
}

int WalkSeam::messageBox(const MessageBoxRequest &request)
{
    const bool onlyOk = request.buttons == AnswerOk || request.buttons == 0;
    record({onlyOk ? QStringLiteral("message") : QStringLiteral("question"), request.title,
            // clang-format off
            request.text + (request.informativeText.isEmpty() ? QString()
                                                              : QLatin1Char('\n') + request.informativeText)});
    // clang-format on
    if (onlyOk)
        return AnswerOk;
    const int button = answerTo(request);
    noteAnswer();
    return button;
}

int WalkSeam::answerTo(const MessageBoxRequest &request) const
{
    switch (policy) {
    case Policy::Cancel:
        if (request.escapeButton)
            return request.escapeButton;
        for (int button : {AnswerCancel, AnswerNo, AnswerOk})
            if (request.buttons & button)
                return button;
        return firstButton(request.buttons);
    case Policy::Defaults:
        if (request.defaultButton)
            return request.defaultButton;
        for (int button : {AnswerYes, AnswerOk})
            if (request.buttons & button)
                return button;
        return firstButton(request.buttons);
    case Policy::Reopen:
        for (int button : {AnswerNo, AnswerCancel, AnswerOk})
            if (request.buttons & button)
                return button;
        return firstButton(request.buttons);
    }
    return AnswerOk;
}

bool WalkSeam::inputText(const TextInputRequest &request, QString &)
{
    record({QStringLiteral("text"), request.title, request.label});
    noteAnswer();
    return policy != Policy::Cancel;
}

QStringList WalkSeam::chooseFiles(const FileDialogRequest &request)
{
    record({QStringLiteral("files"), request.caption, request.filter});
    QStringList files;
    if (policy != Policy::Cancel)
        files << fileFor(request);
    noteAnswer();
    return files;
}

QString WalkSeam::fileFor(const FileDialogRequest &request)
{
    if (request.mode == FileDialogRequest::Directory)
        return filesDir;
    // The first pattern of the filter gives the file's kind.
    const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(request.filter);
    const QString suffix = pattern.hasMatch() ? pattern.captured(1).toLower() : QStringLiteral("txt");
    const QString path = QStringLiteral("%1/walk%2.%3").arg(filesDir).arg(++fileCount, 3, 10, QLatin1Char('0')).arg(suffix);
    // The runs share the folder and count their files alike (each child of the walk starts
    // from its parent's count): what a run before wrote under this name would be read or
    // asked about instead of what this run is given.
    QFile::remove(path);
    if (request.mode == FileDialogRequest::SaveFile)
        return path;
    // To open: the demonstration table for tables and text, a small grid for grids; any
    // other kind is a file that does not exist, which its reader has to report.
    if (suffix == QLatin1String("tab") || suffix == QLatin1String("txt") || suffix == QLatin1String("csv"))
        QFile::copy(tablePath, path);
    else if (suffix == QLatin1String("asc")) {
        QFile grid(path);
        const QByteArray bytes(smallGrid);
        if (!(grid.open(QIODevice::WriteOnly) && grid.write(bytes) == bytes.size()))
            faults << QStringLiteral("the walk could not write the grid ") + path;
    }
    return path;
}

QColor WalkSeam::chooseColor(const QColor &initial, const QString &title, QWidget *)
{
    record({QStringLiteral("color"), title, title});
    noteAnswer();
    if (policy == Policy::Cancel)
        return QColor();
    return initial.isValid() ? initial : QColor(Qt::black);
}

bool WalkSeam::chooseFont(QFont &, const QString &title, QWidget *)
{
    record({QStringLiteral("font"), title, title});
    noteAnswer();
    return policy != Policy::Cancel;
}

bool WalkSeam::openDocument(const QString &path)
{
    record({QStringLiteral("document"), QString(), path});
    return policy != Policy::Cancel;
}

int WalkSeam::execDialog(QDialog &dialog, const QString &name)
{
    record({QStringLiteral("dialog"), dialog.windowTitle(), name});
    lastDialogRuns = name == lastDialog ? lastDialogRuns + 1 : 1;
    lastDialog = name;
    // A dialog that comes back the third time in a row after OK refused its defaults
    // (the formula editor refuses its preset formula): a person gives up and cancels.
    const bool giveUp = policy == Policy::Defaults && lastDialogRuns >= 3;
    if (giveUp && lastDialogRuns == 3)
        notes << QStringLiteral("cancelled \"%1\" after OK on its defaults was refused twice").arg(dialog.windowTitle());
    // The answer comes from inside the dialog's own loop, as a person's click would.
    QTimer::singleShot(0, &dialog, [this, &dialog, giveUp] { answer(dialog, !giveUp && policy != Policy::Cancel); });
    return dialog.exec();
}

void WalkSeam::answer(QDialog &dialog, bool ok)
{
    // Every dialog fits a screen of 1366 x 768 with its title bar and a task bar.
    const QSize wanted = dialog.sizeHint().expandedTo(dialog.minimumSize()).expandedTo(dialog.size());
    if (wanted.width() > 1366 || wanted.height() > 700)
        faults << QStringLiteral("the dialog \"%1\" is %2 x %3 px and does not fit a screen of 1366 x 768")
                      .arg(dialog.windowTitle())
                      .arg(wanted.width())
                      .arg(wanted.height());
    if (auto *choice = qobject_cast<lomChoice *>(&dialog)) {
        if (ok)
            chooseRadio(*choice);
        ok ? choice->onOkButtonClicked() : choice->onCancelButtonClicked();
    } else if (auto *table = qobject_cast<lomTable *>(&dialog))
        ok ? table->onOkButtonClicked() : table->onCancelButtonClicked();
    else if (auto *tree = qobject_cast<lomTree *>(&dialog)) {
        // The tree offers no function until one is current, and OK on a group only opens it:
        // answering it with OK takes the first function, as a person would.
        if (ok && !tree->tree()->currentItem())
            tree->tree()->setCurrentItem(firstFunction(tree->tree()));
        ok ? tree->onOkButtonClicked() : tree->onCancelButtonClicked();
    } else
        ok ? dialog.accept() : dialog.reject();
    if (dialog.isVisible()) {
        faults << QStringLiteral("the dialog \"%1\" stayed open after %2")
                      .arg(dialog.windowTitle(), ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        dialog.done(QDialog::Rejected);
    }
    noteAnswer();
}

void WalkSeam::setBusy(bool busy)
{
    if (busy)
        ++busyDepth;
    else if (busyDepth > 0)
        --busyDepth;
}

ChoiceResult WalkSeam::runChoice(const ChoiceRequest &request, lomSettings *settings, QWidget *parent)
{
    return runChoiceDialog(request, settings, parent);
}

namespace {

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

}   // namespace

void copyProgramFiles(const QString &programDir, const QString &folder)
{
    QFile::copy(programDir + QStringLiteral("/lomarixDlg.$ms"), folder + QStringLiteral("/lomarixDlg.$ms"));
    copyFolder(programDir + QStringLiteral("/DB"), folder + QStringLiteral("/DB"));
    copyFolder(programDir + QStringLiteral("/RCode"), folder + QStringLiteral("/RCode"));
    QDir(folder).mkdir(QStringLiteral("files"));
}
