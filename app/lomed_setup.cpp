// The main window's construction: settings, catalogue, species database, command layer, menus, panes and the start table.
#include "lomed.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <new>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QThread>
#include <QToolBar>
#include <QWindow>

#include "filerequest.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomartdbmodel.h"
#include "lomedform.h"
#include "lomfilter.h"
#include "lomfindreplace.h"
#include "memoryshortage.h"
#include "menutoolbars.h"
#include "messages.h"
#include "numbertext.h"
#include "qtinteraction.h"
#include "qttranslations.h"
#include "sharedconstants_menus.h"
#include "tablefilecommands.h"
#include "textcatalogue.h"
#include "windowfit.h"
#include "windowcommand.h"

namespace {

// Makes the pane `follower` show the same rows (or columns) as `leader` whenever `leader`
// scrolls: by the cursor, or by itself while a drag rests at its edge. A range not laid
// out yet is laid out first, so that the value is not cut to an old maximum.
void followScrolling(QTableWidget *leader, QTableWidget *follower, Qt::Orientation orientation)
{
    const bool across = orientation == Qt::Horizontal;
    QScrollBar *from = across ? leader->horizontalScrollBar() : leader->verticalScrollBar();
    QScrollBar *to = across ? follower->horizontalScrollBar() : follower->verticalScrollBar();
    QObject::connect(from, &QScrollBar::valueChanged, follower, [follower, to](int value) {
        if (value > to->maximum())
            follower->doItemsLayout();
        to->setValue(value);
    });
}

// Both panes show the same rows (or columns): whichever scrolls, the other follows.
void scrollTogether(QTableWidget *a, QTableWidget *b, Qt::Orientation orientation)
{
    followScrolling(a, b, orientation);
    followScrolling(b, a, orientation);
}

// The whole numbers of a comma list (parts that are no number dropped), filled up with
// 100 to four.
QList<int> splitterSizes(const QString &text)
{
    QList<int> sizes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (ok)
            sizes.append(value);
    }
    while (sizes.size() < 4)
        sizes.append(100);
    return sizes;
}

// The four numbers of a geometry text "x,y,w,h"; missing or unreadable parts are 10.
QList<int> geometryNumbers(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QList<int> numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = i < parts.size() ? parts.at(i).trimmed().toInt(&ok) : 0;
        numbers.append(ok ? value : 10);
    }
    return numbers;
}

}   // namespace

Lomed::Lomed(QWidget *parent, const QString &programDir, const QStringList *arguments)
    : QMainWindow(parent), ui(new Ui_Lomed), clipboard(QApplication::clipboard())
{
    ui->setupUi(this);
    watchShownWindows();
    connectNamedSlots();
    setupWindow(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir,
                arguments ? *arguments : QCoreApplication::arguments());
}

Lomed::~Lomed()
{
    // Hidden while the form still exists: hiding makes the headers report their new
    // geometry to the window, which places the corner buttons from the form.
    hide();
    delete ui;
    // The species database and the command layer have no parent; the window owns them.
    delete bufInterface;
    delete speciesDb;
}

QTableWidget *Lomed::paneTable(int area) const
{
    // clang-format off
    return area == ArtHeadArea ? ui->Artnamen : area == ArtDataArea ? ui->Abundanzen : nullptr;
    // clang-format on
}

QTableWidget *Lomed::pane(int area) const
{
    switch (area) {
    case KopfHeadArea: return ui->Kopftitel;
    case KopfDataArea: return ui->Kopfdaten;
    default: return paneTable(area);
    }
}

void Lomed::setupWindow(const QString &programDir, const QStringList &arguments)
{
    // The room the recovery from a command that ran out of memory needs, kept from the start.
    keepReserve();
    settings.appDir = programDir;
    settings.checkAction = ui->actionPr_fen;
    settings.checkIconName = QStringLiteral("DatenInteraktivPruefen");
    settings.load();
    const QString outOfRange = lomSettings::outOfRangeNotice(settings.getSettingsPath(), settings.outOfRange);
    if (!outOfRange.isEmpty())
        showMessage(outOfRange, QStringLiteral("Einstellungen"), this);
    loadCatalogue();
    const QString specList = settings.getSpecListPath();
    const QString zwList = settings.getZwListPath();
    const QString redList = settings.getRedListPath();
    const QString localList = settings.getLocalListPath();
    const QString distribList = settings.getDistribListPath();
    speciesDb = new lomArtDbModel(specList, zwList, redList, localList, distribList, attrTexts);
    bufInterface = new LomBufInterface(&settings, speciesDb);
    createPanes();
    setupMenus();
    connectPanes();
    applyHeaderSizes();
    restoreWindowSizes();

    // The start table: the one named on the command line, else a new one.
    openAtStart(arguments.value(1));
    setupDone = true;
}

void Lomed::createPanes()
{
    butCornerKopf = new QPushButton(QString(), ui->Kopftitel);
    butFirstKopf = new QPushButton(QString(), ui->Kopftitel);
    butCornerArten = new QPushButton(QString(), ui->Artnamen);
    butFirstArten = new QPushButton(QString(), ui->Artnamen);
    ui->Kopftitel->setItemDelegate(&delegate1);
    ui->Kopfdaten->setItemDelegate(&delegate2);
    ui->Artnamen->setItemDelegate(&delegate3);
    ui->Abundanzen->setItemDelegate(&delegate4);
    ui->statusbar->hide();
    ui->label->hide();
    ui->label->clear();
    ui->Kopfdaten->verticalHeader()->hide();
    ui->Abundanzen->verticalHeader()->hide();
    ui->Kopftitel->horizontalHeader()->setStretchLastSection(true);
    ui->Artnamen->horizontalHeader()->setStretchLastSection(true);
    initGrid(ui->Kopftitel, 100, 2);
    initGrid(ui->Kopfdaten, 100, 100);
    initGrid(ui->Artnamen, 100, 2);
    initGrid(ui->Abundanzen, 100, 100);
}

void Lomed::connectPanes()
{
    // What the user starts in the panes, with the keys and in the find and replace dialogs
    // passes the commands' boundary as the menu actions do; these are its names there.
    const QString cellChoice = QStringLiteral("Zelle wählen");
    const QString lineChoice = QStringLiteral("Zeilen oder Spalten markieren");
    const QString keyInput = QStringLiteral("Tastenbefehl");
    const QString paste = QStringLiteral("Einfügen");
    const QString allRows = QStringLiteral("Alle Zeilen markieren");
    const QString allColumns = QStringLiteral("Alle Spalten markieren");
    const QString undo = QStringLiteral("Rückgängig");
    const QString corner = QStringLiteral("Ecktaste");
    // The columns of the header data stand over those of the covers, and every label beside
    // its row, however a pane scrolls.
    scrollTogether(ui->Kopfdaten, ui->Abundanzen, Qt::Horizontal);
    scrollTogether(ui->Kopftitel, ui->Kopfdaten, Qt::Vertical);
    scrollTogether(ui->Artnamen, ui->Abundanzen, Qt::Vertical);
    connect(ui->verticalScrollBarKopf, &QScrollBar::valueChanged, this, &Lomed::setScrollBarKopf);
    connect(ui->verticalScrollBarArten, &QScrollBar::valueChanged, this, &Lomed::setScrollBarArten);
    connect(ui->horizontalScrollBarDaten, &QScrollBar::valueChanged, this, &Lomed::setScrollBarDaten);
    // Per pane: its cells, its heads (the rows' for the left panes, the columns' for the
    // right ones) and its wheel.
    const struct {
        QTableWidget *pane;
        QHeaderView *head;
        void (Lomed::*edit)(int, int);
        void (Lomed::*dragCell)(int, int);
        void (Lomed::*select)(int);
        void (Lomed::*dragHead)(int);
        LomFilter *wheel;
        void (Lomed::*scroll)(int);
    } panes[] = {
        {ui->Kopftitel, ui->Kopftitel->verticalHeader(), &Lomed::updateEdit1, &Lomed::dragCell1,
         &Lomed::trackSelection1, &Lomed::dragHeader1, &wheelFilter1, &Lomed::lomWheelScroll1},
        {ui->Kopfdaten, ui->Kopfdaten->horizontalHeader(), &Lomed::updateEdit2, &Lomed::dragCell2,
         &Lomed::trackSelection2, &Lomed::dragHeader2, &wheelFilter2, &Lomed::lomWheelScroll2},
        {ui->Artnamen, ui->Artnamen->verticalHeader(), &Lomed::updateEdit3, &Lomed::dragCell3,
         &Lomed::trackSelection3, &Lomed::dragHeader3, &wheelFilter3, &Lomed::lomWheelScroll3},
        {ui->Abundanzen, ui->Abundanzen->horizontalHeader(), &Lomed::updateEdit4, &Lomed::dragCell4,
         &Lomed::trackSelection4, &Lomed::dragHeader4, &wheelFilter4, &Lomed::lomWheelScroll4},
    };
    for (const auto &p : panes) {
        connectCommand(p.pane, &QTableWidget::cellPressed, cellChoice, p.edit);
        connectCommand(p.pane, &QTableWidget::cellDoubleClicked, cellChoice, p.edit);
        connectCommand(p.pane, &QTableWidget::cellEntered, cellChoice, p.dragCell);
        connect(p.head, &QHeaderView::sectionResized, this,
                p.head->orientation() == Qt::Vertical ? &Lomed::trackRowHeight : &Lomed::trackColWidth);
        connectCommand(p.head, &QHeaderView::sectionPressed, lineChoice, p.select);
        connectCommand(p.head, &QHeaderView::sectionEntered, lineChoice, p.dragHead);
        connect(p.wheel, &LomFilter::sigScrollWheel, this, p.scroll);
        p.pane->installEventFilter(&keyFilter);
        p.pane->viewport()->installEventFilter(p.wheel);
        p.head->viewport()->installEventFilter(p.head->orientation() == Qt::Vertical ? &rowHeightFilter
                                                                                     : &colWidthFilter);
    }
    connect(&colWidthFilter, &LomFilter::sigResize, this, &Lomed::adjustColWidth);
    connect(&rowHeightFilter, &LomFilter::sigResize, this, &Lomed::adjustRowHeight);
    connectCommand(&keyFilter, &LomFilter::sigHandleKey, keyInput, &Lomed::handleKey);
    connectCommand(&keyFilter, &LomFilter::sigHandlePaste, paste, &Lomed::handlePaste);
    connectCommand(&keyFilter, &LomFilter::sigHandleSelAllRows, allRows, &Lomed::handleSelAllRows);
    connectCommand(&keyFilter, &LomFilter::sigHandleSelAllCols, allColumns, &Lomed::handleSelAllCols);
    for (LomDelegate *delegate : {&delegate1, &delegate2, &delegate3, &delegate4}) {
        connectCommand(delegate, &LomDelegate::sigHandleDelegateKey, keyInput, &Lomed::handleDelegateKey);
        connectCommand(delegate, &LomDelegate::sigHandleDelegatePaste, paste, &Lomed::handlePaste);
        connectCommand(delegate, &LomDelegate::sigHandleDelegateSelAllRows, allRows, &Lomed::handleSelAllRows);
        connectCommand(delegate, &LomDelegate::sigHandleDelegateSelAllCols, allColumns, &Lomed::handleSelAllCols);
        connectCommand(delegate, &LomDelegate::sigHandleDelegateUndo, undo, &Lomed::handleUndo);
    }
    connect(ui->Kopftitel->horizontalHeader(), &QHeaderView::geometriesChanged, this, &Lomed::resizeCorners);
    connectCommand(butCornerKopf, &QPushButton::pressed, corner, &Lomed::doCornerKopf);
    connectCommand(butFirstKopf, &QPushButton::pressed, corner, &Lomed::doFirstKopf);
    connectCommand(butCornerArten, &QPushButton::pressed, corner, &Lomed::doCornerArten);
    connectCommand(butFirstArten, &QPushButton::pressed, corner, &Lomed::doFirstArten);
    connect(clipboard, &QClipboard::dataChanged, this, &Lomed::noteClipChanged);
}

void Lomed::restoreWindowSizes()
{
    const QList<int> geometry = geometryNumbers(settings.getValue(settings.MainGeometry));
    setGeometry(fitOnScreens(QRect(geometry.at(0), geometry.at(1), geometry.at(2), geometry.at(3))));
    const QList<int> sizes = splitterSizes(settings.getValue(settings.MainSplitters));
    for (QSplitter *splitter : {ui->splitterKopf, ui->splitterArten, ui->splitterScrollbars})
        splitter->setSizes({sizes.at(0), sizes.at(1)});
    ui->splitterObenUnten->setSizes({sizes.at(2), sizes.at(3)});
    leftPaneWidth = sizes.at(0);
    topPaneHeight = sizes.at(2);
}

void Lomed::loadCatalogue()
{
    QString notice;
    {
        // At the start a catalogue that memory does not suffice for is told, and the built-in
        // texts stand in; the language change, a command, stops at it, told once by its boundary.
        const ShortagesThrown thrown(commandDepth > 0);
        notice = settings.loadTexts();
    }
    useQtTranslations(catalogueLanguage(settings.getValue(settings.Language)));
    if (!notice.isEmpty())
        showMessage(notice, QStringLiteral("Textkatalog"), this);
    attrTexts = settings.getAttrLayTexts();
}

void Lomed::setupMenus()
{
    const struct {
        QMenu *menu;
        QToolBar *toolbar;
        const QString &keys;
        void (Lomed::*slot)();
    } menus[] = {
        {ui->menuDatei, ui->toolBar_Datei, SharedConstants::MenuKeysDatei, &Lomed::showToolbarDatei},
        {ui->menuBearbeiten, ui->toolBar_Bearbeiten, SharedConstants::MenuKeysBearbeiten,
         &Lomed::showToolbarBearbeiten},
        {ui->menuZeilen, ui->toolBar_Zeilen, SharedConstants::MenuKeysZeilen, &Lomed::showToolbarZeilen},
        {ui->menuSpalten, ui->toolBar_Spalten, SharedConstants::MenuKeysSpalten,
         &Lomed::showToolbarSpalten},
        {ui->menuBasisdaten, ui->toolBar_Basisdaten, SharedConstants::MenuKeysBasisdaten,
         &Lomed::showToolbarBasisdaten},
        {ui->menuBerechnen, ui->toolBar_Berechnen, SharedConstants::MenuKeysBerechnen,
         &Lomed::showToolbarBerechnen},
        {ui->menuArten, ui->toolBar_Arten, SharedConstants::MenuKeysArten, &Lomed::showToolbarArten},
        {ui->menuZeigerwerte, ui->toolBar_Zeigerwerte, SharedConstants::MenuKeysZeigerwerte,
         &Lomed::showToolbarZeigerwerte},
        {ui->menuModule, ui->toolBar_Module, SharedConstants::MenuKeysModule, &Lomed::showToolbarModule},
        {ui->menuEinstellungen, ui->toolBar_Einstellungen, SharedConstants::MenuKeysEinstellungen,
         &Lomed::showToolbarEinstellungen},
        {ui->menuHilfe, ui->toolBar_Hilfe, SharedConstants::MenuKeysHilfe, &Lomed::showToolbarHilfe},
    };
    // A repeated set-up (language change) starts from empty lists.
    settings.toolbars.clear();
    int index = 0;
    for (const auto &entry : menus) {
        setupMenu(settings, entry.menu, entry.toolbar, entry.keys, settings.toolbarInfos[index++]);
        disconnect(entry.menu, &QMenu::aboutToShow, this, nullptr);
        connect(entry.menu, &QMenu::aboutToShow, this, entry.slot);
    }
    applyToolChecks(settings, QString());
    applyToolbarIconSize(settings);
    settings.mainToolbar = ui->toolBar_Start;
    fillMainToolbar(settings);
    placeToolbars();
    showToolbar(settings, -1);
    bufInterface->loadCheckOptions();
}

void Lomed::placeToolbars()
{
    const QString positions = settings.getValue(settings.tbMenuPos);
    for (int i = 0; i < settings.toolbars.size(); ++i) {
        QToolBar *toolbar = settings.toolbars.at(i);
        const QChar code = i < positions.size() ? positions.at(i) : QLatin1Char('0');
        const Qt::ToolBarArea area = code == QLatin1Char('1')   ? Qt::RightToolBarArea
                                     : code == QLatin1Char('2') ? Qt::TopToolBarArea
                                     : code == QLatin1Char('3') ? Qt::BottomToolBarArea
                                                                : Qt::LeftToolBarArea;
        if (toolBarArea(toolbar) == area)
            continue;
        const bool visible = toolbar->isVisibleTo(this);
        removeToolBar(toolbar);
        addToolBar(area, toolbar);
        toolbar->setVisible(visible);
    }
}

void Lomed::keepPaneSizes()
{
    if (skipLayoutEvent) {
        if (setupDone)
            skipLayoutEvent = false;
        return;
    }
    // The second part gets what the splitter holds besides the kept first part: sizes that
    // add up to less (the panes' frames leave out the layout's spacing) would be stretched,
    // and the name panes would grow a little at every resize and every start.
    const auto keepFirst = [](QSplitter *splitter, int first) {
        const QList<int> sizes = splitter->sizes();
        int total = 0;
        for (int size : sizes)
            total += size;
        splitter->setSizes({first, std::max(0, total - first)});
    };
    for (QSplitter *splitter : {ui->splitterKopf, ui->splitterArten, ui->splitterScrollbars})
        keepFirst(splitter, leftPaneWidth);
    keepFirst(ui->splitterObenUnten, topPaneHeight);
}

void Lomed::syncSplitters(QChar letter)
{
    if (skipLayoutEvent) {
        if (setupDone)
            skipLayoutEvent = false;
        return;
    }
    if (letter == QLatin1Char('k'))
        ui->splitterArten->setSizes(ui->splitterKopf->sizes());
    else if (letter == QLatin1Char('a'))
        ui->splitterKopf->setSizes(ui->splitterArten->sizes());
    leftPaneWidth = ui->splitterKopf->sizes().value(0);
    ui->splitterScrollbars->setSizes(ui->splitterKopf->sizes());
    topPaneHeight = ui->splitterObenUnten->sizes().value(0);
    setScrollRanges();
    paintMarks();
}

void Lomed::on_splitterKopf_splitterMoved() { syncSplitters(QLatin1Char('k')); }
void Lomed::on_splitterArten_splitterMoved() { syncSplitters(QLatin1Char('a')); }
void Lomed::on_splitterObenUnten_splitterMoved() { syncSplitters(QLatin1Char('c')); }

void Lomed::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    keepPaneSizes();
}

bool Lomed::askSave()
{
    if (!bufInterface->isChanged())
        return true;
    const int answer = askQuestion(QStringLiteral("Tabelle geändert."), QStringLiteral("Speichern?"));
    if (answer == AnswerNo)
        return true;
    if (answer != AnswerYes)
        return false;
    FileRequest request = tableFileRequest(SaveOwnPath);
    return saveTableFile(bufInterface->document(), &settings, &request);
}

void Lomed::saveLayout()
{
    settings.setValue(rectToText(geometry(), QStringLiteral(",")), settings.MainGeometry);
    settings.setValue(joinInts(ui->splitterKopf->sizes(), QStringLiteral(",")) + QStringLiteral(",")
                          + joinInts(ui->splitterObenUnten->sizes(), QStringLiteral(",")),
                      settings.MainSplitters);
    // A pane's first line is hidden when the table has none (a table that could not be read):
    // it says 0 then, and the size the panes take stands.
    const int width = ui->Kopfdaten->isColumnHidden(0) ? cellWidth : ui->Kopfdaten->columnWidth(0);
    const int height = ui->Kopftitel->isRowHidden(0) ? cellHeight : ui->Kopftitel->rowHeight(0);
    settings.setValue(dimToText(IntPair(width, height),
                                QStringLiteral(",")),
                      settings.tbCellDim);
    settings.save();
}

void Lomed::closeEvent(QCloseEvent *event)
{
    commitEdit(currentCell, false);
    if (!askSave()) {
        event->ignore();
        return;
    }
    if (saveSettingsOnClose)
        saveLayout();
    event->accept();
}

void Lomed::showToolbarDatei() { showToolbar(settings, 0); }
void Lomed::showToolbarBearbeiten() { showToolbar(settings, 1); }
void Lomed::showToolbarZeilen() { showToolbar(settings, 2); }
void Lomed::showToolbarSpalten() { showToolbar(settings, 3); }
void Lomed::showToolbarBasisdaten() { showToolbar(settings, 4); }
void Lomed::showToolbarBerechnen() { showToolbar(settings, 5); }
void Lomed::showToolbarArten() { showToolbar(settings, 6); }
void Lomed::showToolbarZeigerwerte() { showToolbar(settings, 7); }
void Lomed::showToolbarModule() { showToolbar(settings, 8); }
void Lomed::showToolbarEinstellungen() { showToolbar(settings, 9); }
void Lomed::showToolbarHilfe() { showToolbar(settings, 10); }

bool Lomed::showAndOpen(const QString &path) noexcept
{
    try {
        // Qt cannot take back a window whose showing ran out of memory (its native window and
        // backing store half made): the room for showing and painting it is made sure of first.
        requireRoom();
        show();
        // A window manager maps a new window a little later: the window is given up to a second
        // to come on screen and is painted here, inside this boundary, before the reading keeps
        // the program from painting it.
        QElapsedTimer waited;
        waited.start();
        while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(5);
        }
        paintPendingNow();
    } catch (...) {
        tellFailedStart(std::current_exception());
        return false;
    }
    if (!path.isEmpty())
        openAtStart(path);
    return true;
}

void tellFailedStart(const std::exception_ptr &failure) noexcept
{
    // The memory kept aside for a message: a real shortage leaves no other room for it.
    releaseReserve(ReservePart::Recovery);
    releaseReserve(ReservePart::Message);
    try {
        showMessage(commandOutcomeText(QStringLiteral("Programmstart"), failure)
                        + QStringLiteral("\nLOMARIX wird beendet."),
                    ProgramTitle);
        return;
    } catch (...) {
    }
    // No window can be shown: a line of fixed bytes, which takes no memory.
    bool memory = false;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        memory = true;
    } catch (...) {
    }
    static const char memoryLine[] = "LOMARIX: Programmstart abgebrochen, der Arbeitsspeicher reichte nicht aus.\n";
    static const char otherLine[] = "LOMARIX: Programmstart wegen eines Fehlers im Programm abgebrochen.\n";
    const char *line = memory ? memoryLine : otherLine;
    const std::size_t length = memory ? sizeof memoryLine - 1 : sizeof otherLine - 1;
    std::fflush(stderr);
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, length);
}

void Lomed::openAtStart(const QString &path)
{
    // Read as "Öffnen" reads it: what runs out of memory is a message, and the table as it was.
    runCommand(ui->action_ffnen->text(), [this, &path] {
        FileRequest request;
        request.mode = path.isEmpty() ? OpenNew : OpenTable;
        request.name = path;
        loadAndShow(request);
    });
}

void Lomed::loadAndShow(FileRequest &request)
{
    // Whether the file was read or not, the panes show what the document holds now.
    openTableFile(bufInterface->document(), &settings, &request);
    updateTitle();
    bufInterface->clearMarks();
    moveCursor(QLatin1Char('O'));
    refreshPanes();
    if (bufInterface->document()->wasReadFromOldForm())
        bufInterface->markUnsaved();
    else
        bufInterface->markSaved();
    tellCoverCodeMisfit();
}


void Lomed::updateTitle()
{
    // The path whole, as the recent files list it, also where the table was named relative
    // to the working folder; a table no file holds yet keeps its bare name.
    const QString file = bufInterface->getFileName(true);
    const QFileInfo info(file);
    const QString shown = info.exists() ? QDir::cleanPath(info.absoluteFilePath()) : file;
    setWindowTitle(settings.lookupText(TextMessage, QStringLiteral("txtTabelle")) + QStringLiteral(": ")
                   + shown + QStringLiteral("     ")
                   + settings.lookupText(TextMessage, QStringLiteral("txtDeckCode")) + QStringLiteral(": ")
                   + settings.getCoverCodeName(settings.deckCode));
    updateRecentFileActions();
}
