// A command layer with a small species list, local names and a recording view of check runs.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "checkcodes.h"
#include "choiceanswer.h"
#include "choicedescriptor.h"
#include "commandfixture.h"
#include "lomartdbmodel.h"
#include "lomchoice.h"

// Positions (= taxon IDs) of the records of the list below.
enum SpeciesRecord {
    PoaAnnua,
    PoaAlpina,
    CarexFlava,
    FlavaLepidocarpa,
    CarexLepidocarpa,
    FlavaAggr,
    AbiesAlba,
    FestucaOvina
};

// The window side of a check run, written down as one line per call.
class RecordingView : public CheckRunView {
public:
    explicit RecordingView(LomBufInterface &layer_) : layer(layer_) {}
    void refreshPanes() override
    {
        calls << QStringLiteral("refresh");
    }
    void gotoCell(const RlomCell &c) override
    {
        calls << QStringLiteral("goto %1:%2:%3").arg(c.area).arg(c.row).arg(c.col);
    }
    void paintMarks() override { calls << QStringLiteral("paint"); }
    void showStatus(bool visible) override { calls << (visible ? "status on" : "status off"); }
    void setStatusText(const QString &text) override { statusTexts << text; }

    LomBufInterface &layer;
    QStringList calls;
    QStringList statusTexts;
};

class SpeciesCommandTest : public CommandTest {
protected:
    SpeciesCommandTest()
    {
        const auto record = [](const char *taxname, const char *plain, const char *status, int id,
                               const char *rank, const char *partof, const char *synto) {
            return ArtRecord::fromListFields({taxname, plain, "", status, QString::number(id), rank,
                                              partof, synto, "3"});
        };
        db.setSpeciesList({
            record("Poa annua L.", "Poa annua", "A", 0, "4", "", ""),
            record("Poa alpina L.", "Poa alpina", "A", 1, "4", "", ""),
            record("Carex flava L.", "Carex flava", "A", 2, "4", "5", ""),
            record("Carex flava subsp. lepidocarpa (Tausch) Lange", "Carex flava subsp. lepidocarpa",
                   "A", 3, "3", "2", ""),
            record("Carex lepidocarpa Tausch", "Carex lepidocarpa", "S", 4, "4", "", "3"),
            record("Carex flava aggr.", "Carex flava aggr.", "A", 5, "5", "", ""),
            record("Abies alba Mill.", "Abies alba", "A", 6, "4", "", ""),
            record("Festuca ovina L.", "Festuca ovina", "S", 7, "4", "", "99"),
        });
        db.rankCodes = QStringList{"1 frm.", "1 var.", "1 subsp.", "1 spec.", "0 aggr.", "8 cf."};
        db.setAttrLayTexts({"Schicht;ID;Status;Rang;Synonyme;Teil von",
                            "undefiniert;Baum;Strauch;Kraut;Moos;Flechte"});
        const int l = lomArtDbModel::traitIndex(QLatin1Char('L'));
        db.traitHeaders[l] = QStringList{"Deutsch", "Français"};
        db.traitRows[l] = {{"Poa annua", "Einjähriges Rispengras", ""},
                           {"Abies alba", "Weisstanne", "Sapin blanc"}};
        db.traitKeys[l] = QStringList{"Poa annua", "Abies alba"};
        layer = std::make_unique<LomBufInterface>(&settings, &db);
    }

    // Answers the next found-taxa dialog: selects `row` and presses OK, or Cancel for a
    // negative row; the names offered are kept in `offered`.
    void answerFoundTaxa(int row) { seam.answerDialog(answerListRow(row, offered)); }

    // Answers the next "Ersetzen?" question; its label is kept in `replaceLabels`.
    void answerReplace(ReplaceCode answer, bool all = false)
    {
        seam.answerDialog(answerReplaceQuestion(answer, all, replaceLabels));
    }

    // Answers the local-names dialog with the combo index, or Cancel for a negative one.
    void answerLocalColumn(int index)
    {
        seam.answerDialog([index](QDialog &d) {
            auto &choice = static_cast<lomChoice &>(d);
            if (index < 0) {
                choice.cancelButton()->click();
            } else {
                entryWidget<QComboBox>(choice, ComboKind)->setCurrentIndex(index);
                choice.okButton()->click();
            }
            return choice.result();
        });
    }

    // The species names (label cells) of all species rows.
    QStringList names()
    {
        QStringList out;
        for (int r = 0; r < buf().artRowCount(); ++r)
            out << text(3, r, 1);
        return out;
    }

    lomArtDbModel db;
    ScriptedSeam seam;
    QStringList offered;
    QStringList replaceLabels;
};
