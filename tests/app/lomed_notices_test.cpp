// Every notice that a command gives instead of a result, or beside one, each reached from the window through its real slot.
#include "choiceanswer.h"
#include "lomed_calc_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

namespace {

const QString NotYet = QStringLiteral("Noch nicht implementiert: ");
// Stands in an expected notice for the program folder of the row's window.
const QString ProgramFolder = QStringLiteral("<Programmordner>");

class Notices : public CalcFixture {
public:
    Lomed &mainWindow() const { return *window; }
    const FileFolder &folder() const { return dir; }
    LomBuf &table() const { return doc(); }

protected:
    void TearDown() override
    {
        finish();
        setInteraction(&seam);
    }

    // Closes the row's window; answers the row left unused fail it.
    void finish()
    {
        window.reset();
        rowSeam.reset();
    }

    // A window over the calculation table as the program starts with it, and a seam of its
    // own for one row.
    void restart()
    {
        rowSeam = std::make_unique<ScriptedSeam>();
        const QStringList arguments{QStringLiteral("lomarix"), tablePath};
        window = std::make_unique<Lomed>(nullptr, dir.path(), &arguments);
        window->saveSettingsOnClose = false;
        window->resize(900, 600);
    }

    // Every cell of the table, a line per row.
    std::string cells() const
    {
        QStringList all;
        for (int area = 1; area <= 4; ++area)
            for (int row = 0; row < doc().rowCount(area); ++row)
                all << doc().rowCells(area, row).join(QLatin1Char('|'));
        return all.join(QLatin1Char('\n')).toStdString();
    }

    // The messages shown (dialogs and files aside), one line each.
    std::string messages() const
    {
        QStringList texts;
        for (const ScriptedInteraction::Shown &shown : std::as_const(rowSeam->shown))
            if (shown.kind == QLatin1String("message"))
                texts << QString(shown.text).replace(QLatin1Char('\n'), QLatin1Char('|'));
        return texts.join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<ScriptedSeam> rowSeam;
};

// What a row does before its action runs: scripted answers, marks, the cursor.
using Prepare = std::function<void(Notices &, ScriptedSeam &)>;

// The answers of one choice dialog, queued.
Prepare choose(ChoiceAnswers answers)
{
    return [answers](Notices &, ScriptedSeam &seam) { seam.answerDialog(answerChoice(answers)); };
}

Prepare chooseRadio(int radio)
{
    ChoiceAnswers answers;
    answers.radio = radio;
    return choose(answers);
}

// Several steps in turn.
Prepare steps(std::initializer_list<Prepare> list)
{
    const std::vector<Prepare> all(list);
    return [all](Notices &fixture, ScriptedSeam &seam) {
        for (const Prepare &step : all)
            step(fixture, seam);
    };
}

// Rows of a part marked: 'k' header rows, 'a' species rows.
Prepare markRows(char part, std::initializer_list<int> rows)
{
    const QList<int> marked(rows);
    return [part, marked](Notices &fixture, ScriptedSeam &) {
        for (int row : marked)
            fixture.table().markLine(part, row);
    };
}
Prepare markKopfRows(std::initializer_list<int> rows) { return markRows('k', rows); }
Prepare markArtRows(std::initializer_list<int> rows) { return markRows('a', rows); }

// One command and what it tells: `notice` is the whole message, empty when the command
// shows no message at all (its dialogs aside).
struct NoticeCase {
    const char *what;
    const char *action;
    Prepare prepare;
    QString notice;
    bool keepsTable = true;   // the cells stay as they were
};

void prepareNothing(Notices &, ScriptedSeam &) {}

// Menu commands that only give their notice.
std::vector<NoticeCase> menuOnlyNotices()
{
    return {
        {"", "actionArten_nach_Datei_ordnen", prepareNothing, NotYet + "Arten nach Datei ordnen"},
        {"", "actionKSBzyklisch", prepareNothing, NotYet + "KSBzyklisch"},
        {"", "actioncfZyklisch", prepareNothing, NotYet + "CfZyklisch"},
        {"", "actionImpressum", prepareNothing, NotYet + "Referenzen"},
        {"", "actionListe_der_Tastenk_rzel", prepareNothing, NotYet + "Shortcuts"},
        {"", "actionReservierte_Zus_tze", prepareNothing, NotYet + "reservierte Zusätze"},
        {"", "actionArtenNachZW", prepareNothing, NotYet + "nach Zeigerwerten markieren"},
        {"", "actionRoteListe", prepareNothing, NotYet + "nach RL markieren"},
        {"", "actionBasisdaten_abfragen", prepareNothing, NotYet + "Basisdaten abfragen"},
        {"", "actionRote_Liste_auswerten", prepareNothing, NotYet + "Rote Liste"},
        {"", "actionDeckungscodes_definieren", prepareNothing, NotYet + "Deckungscodes definieren"},
        {"", "actionDeckungscodes_definieren_2", prepareNothing, NotYet + "Deckungscodes definieren"},
        {"", "actionKarte_w_hlen", prepareNothing, NotYet + "Karte wählen"},
        {"no command", "actionKarte_anzeigen", prepareNothing, QString()},
    };
}

// Choices inside the dialogs that compute nothing.
std::vector<NoticeCase> dialogChoiceNotices()
{
    // A results file of the external statistics that holds data of another kind.
    const auto newResults = [](Notices &fixture, ScriptedSeam &script) {
        ASSERT_TRUE(QDir().mkpath(fixture.folder().path(QStringLiteral("RData"))));
        fixture.folder().write(QStringLiteral("RData/LomRes.$sp"), "New\n1;2\n");
        chooseRadio(2)(fixture, script);
    };
    const auto cursorInHeader = [](Notices &fixture, ScriptedSeam &) {
        fixture.mainWindow().gotoCell(RlomCell{2, 1, 0}, true, false, false);
    };
    const auto formula = [](const char *text) {
        ChoiceAnswers answers;
        answers.lineTexts = {{0, QString::fromUtf8(text)}};
        return choose(answers);
    };
    const auto shift = [](Notices &, ScriptedSeam &script) { script.modifiers = Qt::ShiftModifier; };
    // The indicator values of F over every species, then the row statistics with the mean
    // and inverse weighting.
    ChoiceAnswers indicatorF;
    indicatorF.listRows = {{0, {0}}};
    ChoiceAnswers meanInverse;
    meanInverse.checks = {0, 19};
    // The import from a clipboard that holds nothing.
    const auto emptyClipboard = [](Notices &, ScriptedSeam &) { QGuiApplication::clipboard()->clear(); };
    ChoiceAnswers fromClipboard;
    fromClipboard.checks = {0};
    ChoiceAnswers splitHeader;
    splitHeader.listRows = {{0, {4}}};
    const auto split = [splitHeader](int radio) {
        ChoiceAnswers answers = splitHeader;
        answers.radio = radio;
        return choose(answers);
    };
    return {
        {"points", "actionGeometrische_Daten", chooseRadio(0), NotYet + "Alles ausser XYZ importieren"},
        {"cancelled", "actionGeometrische_Daten", choose(cancelled()), QString()},
        {"use", "actionDatenbank_f_r_Arten", chooseRadio(0), NotYet + "benützen"},
        {"attributes", "actionDatenbank_f_r_Arten", chooseRadio(3), NotYet + "Attribute"},
        {"cancelled", "actionDatenbank_f_r_Arten", choose(cancelled()), QString()},
        {"cumulate", "actionZeilen_oder_Spalten_summarisch_auswerten", chooseRadio(2), NotYet + "kumulieren"},
        {"classes", "actionZeilen_oder_Spalten_summarisch_auswerten", chooseRadio(3), NotYet + "klassieren"},
        {"scale", "actionZeilen_oder_Spalten_summarisch_auswerten", chooseRadio(4), NotYet + "skalieren"},
        {"moving", "actionZeilen_oder_Spalten_summarisch_auswerten", chooseRadio(5), NotYet + "moving functiom"},
        {"header columns", "action_hnlichkeiten_zwischen_Zeilen_oder_Spalten", chooseRadio(1),
         NotYet + "Ähnlichkeiten zwischen Spalten (Kopfdaten)"},
        {"species", "action_hnlichkeiten_zwischen_Zeilen_oder_Spalten", chooseRadio(2),
         NotYet + "Ähnlichkeiten zwischen Arten"},
        {"relevés", "action_hnlichkeiten_zwischen_Zeilen_oder_Spalten", chooseRadio(3),
         NotYet + "Ähnlichkeiten zwischen Aufnahmen"},
        {"assign", "action_hnlichkeiten_zwischen_Zeilen_oder_Spalten", chooseRadio(4),
         NotYet + "Zuordnen: Spalten (Kopfdaten) --> Referenz"},
        {"by category", "actionExterne_Statistikfunktionen", chooseRadio(1), NotYet + "kategorienweise ausführen"},
        {"no result file", "actionResultate_einsetzen", prepareNothing,
         QStringLiteral("Die Resultatdatei „") + ProgramFolder
             + QStringLiteral("/RData/LomRes.$sp“ existiert nicht: Es gibt keine Resultate einzusetzen.\nDie Tabelle "
                              "ist unverändert.")},
        {"new data", "actionExterne_Statistikfunktionen", newResults, NotYet + "mit neuen Daten überschreiben"},
        {"by result, header", "actionZeilen_sortMenu", steps({cursorInHeader, chooseRadio(2)}),
         NotYet + "nach Resultaten in den Kopfdaten sortieren"},
        {"categories as texts", "actionKopfdaten_aufteilen", split(2), NotYet + "diese Option"},
        {"date", "actionKopfdaten_aufteilen", split(4), NotYet + "diese Option"},
        {"time", "actionKopfdaten_aufteilen", split(5), NotYet + "diese Option"},
        {"inverse weighting", "actionZeigerwerte_berechnen", steps({choose(indicatorF), choose(meanInverse)}),
         NotYet + "invers gewichten"},
        {"replace", "actionZeilenSummarisch", steps({markKopfRows({1}), shift, formula("replace(x,1,2)")}),
         NotYet + "Ersetzen", false},
        {"composite", "actionZeilenSummarisch",
         steps({markKopfRows({1}), shift, formula("sqrt(x+1)"), choose(cancelled())}),
         NotYet + "Operatoren (ausser -x)\nund zusammengesetzte Funktionen"},
        {"clipboard without text", "actionImport", steps({emptyClipboard, choose(fromClipboard)}),
         QStringLiteral("Die Zwischenablage enthält keinen Text.")},
    };
}

// Cancelled analyses say nothing; Undo and Redo with nothing to take back or make again.
std::vector<NoticeCase> undoNotices()
{
    const auto after = [](const char *action) {
        return [action](Notices &fixture, ScriptedSeam &) { triggerAction(fixture.mainWindow(), action); };
    };
    // One typed value more than the undo list keeps, each taken back but the oldest.
    const auto stepsBeyondTheList = [](Notices &fixture, ScriptedSeam &) {
        LomBufInterface &layer = *fixture.mainWindow().bufInterface;
        const RlomCell cell{KopfDataArea, 0, 0};
        for (int i = 0; i <= LomBufInterface::maxUndo; ++i) {
            layer.beginEdit(cell);
            QString typed = QString::number(i);
            layer.writeTypedText(cell, typed, 0);
        }
        RlomCell at;
        while (!layer.undoEntries().isEmpty())
            layer.undo(at);
    };
    const auto rejected = [](Notices &, ScriptedSeam &script) { script.answerDialog(int(QDialog::Rejected)); };
    return {
        // Cancelled analyses say nothing.
        {"cancelled", "actionArtvorkommen_auswerten", rejected, QString()},
        {"cancelled", "actionDiversit_t", rejected, QString()},
        {"cancelled", "actionTurnover", rejected, QString()},
        {"cancelled", "actionKennartentabelle", rejected, QString()},
        // Undo and Redo with nothing to take back or make again; after a command that moved
        // rows Undo names it.
        {"nothing done", "actionR_ckg_ngig", prepareNothing, "Rückgängig nicht möglich"},
        {"nothing undone", "actionWiderrufen", prepareNothing, "Wiederholen nicht möglich"},
        {"beyond the list", "actionR_ckg_ngig", stepsBeyondTheList,
         "Rückgängig nicht möglich:\nÄltere Änderungen habe ich verworfen, weil ich nur die letzten 128 Schritte "
         "zurücknehmen kann.",
         false},
        {"after sorting", "actionR_ckg_ngig", after("actionZeilen_sortieren"),
         "Rückgängig nicht möglich:\nSeither wurde die Tabelle sortiert; frühere Änderungen kann ich nicht zurücknehmen.",
         false},
        {"after a row inserted", "actionR_ckg_ngig", after("actionZeile_einf_gen"),
         "Rückgängig nicht möglich:\nSeither wurden Zeilen oder Spalten eingefügt, gelöscht oder verschoben; frühere "
         "Änderungen kann ich nicht zurücknehmen.",
         false},
    };
}

// Rows that a regression leaves out, or that a discriminant analysis cannot take, named.
std::vector<NoticeCase> leftOutRowNotices()
{
    // Artenzahl on Höhe and pH, the pH made 5.5 in every relevé.
    ChoiceAnswers constantPh;
    constantPh.radio = 0;
    constantPh.checks = {0};
    constantPh.listRows = {{0, {3}}, {1, {1, 2}}};
    const auto onePh = [](Notices &fixture, ScriptedSeam &) {
        for (int c = 0; c < fixture.table().columnCount(); ++c)
            fixture.table().setCellText(RlomCell{2, 2, c}, QStringLiteral("5.5"));
    };
    // The discriminant analysis of Höhe and pH by Typ, the pH made 5 in type A and 6 in B.
    ChoiceAnswers ldaByTyp;
    ldaByTyp.radio = 2;
    ldaByTyp.checks = {0};
    ldaByTyp.listRows = {{0, {1, 2}}, {2, {4}}};
    const auto phByTyp = [](Notices &fixture, ScriptedSeam &) {
        for (int c = 0; c < fixture.table().columnCount(); ++c) {
            const bool a = fixture.table().getCellText(RlomCell{2, 4, c}) == QLatin1String("A");
            fixture.table().setCellText(RlomCell{2, 2, c}, a ? QStringLiteral("5") : QStringLiteral("6"));
        }
    };
    return {
        {"constant explanatory row", "actionRegression", steps({onePh, choose(constantPh)}),
         "Die erklärende Zeile „pH“ ist in den verwendeten Aufnahmen konstant oder eine Linearkombination der "
         "Zeilen davor; die Regression lässt sie aus: Ihr Koeffizient ist NA, sie zählt nicht zu den Freiheitsgraden.",
         false},
        {"row constant within groups", "actionPCA_LDA_CA", steps({phByTyp, choose(ldaByTyp)}),
         "Die Zeile „pH“ ist in jeder Gruppe konstant.\nIch kann keine Diskriminanzanalyse rechnen.", false},
    };
}

// Commands whose result comes with a notice, or that compute nothing and say so.
std::vector<NoticeCase> resultNotices()
{
    // A one-entry-per-line file (relevé, species, cover) that gives two species twice in
    // one relevé: relevé, species and cover columns chosen. Twenty cells, two of them no
    // cover after the join: too few for the cover-code notice.
    const auto repeatedEntries = [](Notices &fixture, ScriptedSeam &script) {
        QByteArray lines = "Aufnahme\tArt\tDeckung\n";
        for (int r = 1; r <= 10; ++r)
            lines += QByteArray("R") + QByteArray::number(r) + "\tPoa annua\t3\nR" + QByteArray::number(r)
                     + "\tCarex flava\t+\n";
        lines += "R1\tPoa annua\t1\nR2\tCarex flava\t1\n";
        const QString list = fixture.folder().write(QStringLiteral("liste.txt"), lines);
        chooseRadio(3)(fixture, script);
        script.answerFile(list);
        script.answerChoice([](const ChoiceRequest &) {
            ChoiceResult columns;
            columns.resultFlag = ChoiceOk;
            columns.listSelection = QStringLiteral("100,010,000,001");
            columns.listIds = QStringLiteral(",,,");
            return columns;
        });
    };
    // The logistic regression of Typ on the height, which separates A from B.
    ChoiceAnswers logistic;
    logistic.radio = 2;
    logistic.checks = {0, 1};
    logistic.listRows = {{0, {4}}, {1, {1}}};
    // A PCA of the marked header rows with no result ticked.
    ChoiceAnswers pcaWithoutResult;
    pcaWithoutResult.radio = 0;
    pcaWithoutResult.listRows = {{0, {1, 4}}};

    ChoiceAnswers affinities;
    affinities.checks = {2, 3};
    // The similarity matrix of Höhe and pH by Pearson's r of their square roots, one pH below 0.
    ChoiceAnswers rootMatrix;
    rootMatrix.comboIndexes = {{0, 0}, {1, 1}};
    rootMatrix.listRows = {{0, {1, 2}}};
    const auto negativePh = [](Notices &fixture, ScriptedSeam &) {
        fixture.table().setCellText(RlomCell{2, 2, 0}, QStringLiteral("-5.1"));
    };
    return {
        // An import that joins the covers of a species given twice in one relevé says so.
        {"repeated species", "actionImport", repeatedEntries,
         QStringLiteral("Importiert: 1 Kopfzeile und 2 Artzeilen.\n2 Arten stehen in einer Aufnahme mehr als einmal; "
                        "ihre Werte stehen durch Komma getrennt in einer Zelle:\nR1: Poa annua\nR2: Carex flava"),
         false},
        // A result that comes with a notice.
        {"separated classes", "actionRegression", choose(logistic),
         "Logistische Regression: die Variablen trennen die Klassen\n"
         "ganz oder teilweise; die Likelihood hat kein endliches Maximum.\n"
         "Die Werte nahe 0 und 1 sind Grenzwerte, keine Schätzungen.",
         false},
        // A matrix whose transformation cannot take every number says how many drop out.
        {"root of a negative number", "action_hnlichkeitsmatrix", steps({negativePh, choose(rootMatrix)}),
         "1 Wert der gewählten Zeilen ist negativ und hat keine Quadratwurzel; er fehlt in seinen Paaren.", false},
        // A calculation asked to give nothing computes nothing and says so.
        {"no result ticked", "actionPCA_LDA_CA", choose(pcaWithoutResult),
         "Kein Ergebnis gewählt: Die Berechnung gibt nichts aus.\n"
         "Bitte unter „Ergebnisse“ mindestens eine Ausgabe ankreuzen."},
        // The one that says in its own words that it computes nothing.
        {"affinities", "actionAffinit_ten_herleiten",
         steps({markArtRows({0, 1}), choose(affinities), choose(ChoiceAnswers())}),
         QStringLiteral("Affinitäten der Arten berechnet diese Version nicht.\nDie Tabelle bleibt unverändert.")},
    };
}

}   // namespace

TEST_F(Notices, EveryCommandWithoutAResultSaysSoAndOnlyThen)
{
    std::vector<NoticeCase> cases = menuOnlyNotices();
    for (auto part : {dialogChoiceNotices, undoNotices, resultNotices, leftOutRowNotices})
        for (NoticeCase &c : part())
            cases.push_back(std::move(c));
    for (const NoticeCase &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.what);
        restart();
        const std::string before = cells();
        c.prepare(*this, *rowSeam);
        trigger(c.action);
        EXPECT_EQ(messages(), QString(c.notice)
                                  .replace(ProgramFolder, dir.path())
                                  .replace(QLatin1Char('\n'), QLatin1Char('|'))
                                  .toStdString());
        if (c.keepsTable) {
            EXPECT_EQ(cells(), before);
        }
        finish();
    }
}
