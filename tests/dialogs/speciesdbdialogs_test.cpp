// Species-database option dialogs: database files, builder source and group dialogs,
// column choice and the species display choice.
#include <memory>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "choiceservices.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "optiontestsupport.h"
#include "scriptedseam.h"
#include "testpaths.h"
#include "textfunctions.h"

namespace {

// A stand-in for the species-list builder behind the services.
struct FakeBuilder {
    BuilderSource source;
    QMap<QString, QString> choices;
    int resets = 0;
    QStringList groupNames{QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Rang")};
    QStringList groupValues{QStringLiteral("100"), QStringLiteral("010")};

    FakeBuilder()
    {
        ChoiceServices &s = choiceServices();
        s.builderSource = [this](lomArtDbIn *) { return source; };
        s.setBuilderSource = [this](lomArtDbIn *, const BuilderSource &b) { source = b; };
        s.resetBuilderChoices = [this](lomArtDbIn *) {
            ++resets;
            source = BuilderSource();
            choices.clear();
        };
        s.builderDialogDescriptor = [this](lomArtDbIn *, const QString &key, QStringList &names,
                                           QStringList &values) {
            names = groupNames;
            values = groupValues;
            return QStringLiteral("Gruppe ") + key
                   + QStringLiteral(";$---ButLab;;<doDbListDlg taxName>Name;<doDbListDlg taxStatus>Status");
        };
        s.builderChoiceText = [this](lomArtDbIn *, const QString &key) {
            return choices.value(key, QStringLiteral(" "));
        };
        s.setBuilderChoice = [this](lomArtDbIn *, const QString &key, const QString &mask) {
            choices[key] = mask;
        };
        s.isMultiChoiceKey = [](const QString &key) {
            return key == QLatin1String("taxStatus") || key == QLatin1String("partTxt");
        };
    }
};

std::unique_ptr<lomChoice> build(const QString &descriptor, lomSettings *settings)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    return std::unique_ptr<lomChoice>(openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, false));
}

QLabel *valueLabel(const lomChoice &dialog, int i)
{
    return static_cast<QLabel *>(dialog.entries(ButLabKind).at(i).companion);
}

void press(const lomChoice &dialog, int i)
{
    static_cast<QPushButton *>(dialog.entries(ButLabKind).at(i).widget)->click();
}

QListWidget *firstList(const lomChoice &dialog)
{
    return static_cast<QListWidget *>(dialog.entries(ListKind).at(0).widget);
}

const QString ImportDescriptor = QStringLiteral(
    "T;$---ButLab;;<doArtDbDlg dbFileOpen>Quelle;<doArtDbDlg dbFileCoding>Codierung;"
    "<doArtDbDlg ArtDbFields>Felder;<doArtDbDlg ArtDbTax>Taxa");

}  // namespace

TEST(SpeciesDbDialogs, OnesPositionsInOrderFirstMet)
{
    const struct {
        QStringList texts;
        QList<int> positions;
    } cases[] = {{{}, {}}, {{"0000"}, {}}, {{"0101", "1100"}, {1, 3, 0}}, {{"", "001", "1"}, {2, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(onesPositions(c.texts), c.positions) << c.texts.join(QLatin1Char('|')).toStdString();
}

TEST(SpeciesDbDialogs, DatabaseFileGoesToTheValueMap)
{
    ScriptedSeam seam;
    lomSettings settings;
    const QMap<QString, QString> files{{QStringLiteral("ZwList"), QStringLiteral("/old/zw.txt")}};
    ChoiceRequest request;
    request.descriptor = QStringLiteral("T;$---ButLab;;<doDbSetup ZwList>Zeigerwerte");
    request.valueMap = &files;
    const std::unique_ptr<lomChoice> dialog(openChoice(request, &settings, nullptr, nullptr, nullptr, nullptr, false));
    seam.answerFile(QStringLiteral("/db/neu/zeiger.txt"));
    press(*dialog, 0);
    EXPECT_EQ(dialog->keyValue(QStringLiteral("ZwList")), QStringLiteral("/db/neu/zeiger.txt"));
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("zeiger.txt"));
    seam.answerFile(QString());
    press(*dialog, 0);
    EXPECT_EQ(dialog->keyValue(QStringLiteral("ZwList")), QStringLiteral("/db/neu/zeiger.txt"));
    EXPECT_EQ(seam.shown.at(0).detail, QStringLiteral("Text-Dateien (*.txt);;alle Dateien (*.*)"));
}

TEST(SpeciesDbDialogs, NewSourceFileResetsTheBuilderAndClearsGroupLabels)
{
    ServicesGuard guard;
    FakeBuilder builder;
    builder.source.file = QStringLiteral("/alt/quelle.txt");
    builder.source.delimiter = QStringLiteral(";");
    builder.source.encoding = 2;
    builder.choices[QStringLiteral("ArtDbTax")] = QStringLiteral("Name");
    ScriptedSeam seam;
    lomSettings settings;
    const auto dialog = build(ImportDescriptor, &settings);
    valueLabel(*dialog, 2)->setText(QStringLiteral("3"));
    valueLabel(*dialog, 3)->setText(QStringLiteral("Name"));

    seam.answerFile(QString());
    press(*dialog, 0);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("quelle.txt"));
    EXPECT_EQ(builder.resets, 0);
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QStringLiteral("Name"));

    seam.answerFile(QStringLiteral("/neu/arten.txt"));
    press(*dialog, 0);
    EXPECT_EQ(builder.resets, 1);
    EXPECT_EQ(builder.source.file, QStringLiteral("/neu/arten.txt"));
    EXPECT_EQ(builder.source.delimiter, QStringLiteral("\t"));
    EXPECT_EQ(builder.source.qualifier, QString());
    EXPECT_EQ(builder.source.encoding, 0);
    EXPECT_EQ(valueLabel(*dialog, 0)->text(), QStringLiteral("arten.txt"));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QString());
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QString());
}

TEST(SpeciesDbDialogs, GroupDialogNeedsASourceFileAndRefreshesDependentLabels)
{
    ServicesGuard guard;
    FakeBuilder builder;
    ScriptedSeam seam;
    lomSettings settings;
    const auto dialog = build(ImportDescriptor, &settings);
    press(*dialog, 2);
    EXPECT_EQ(seam.shownTexts(), QStringList{QStringLiteral("Bitte zuerst die Quelldatei angeben.")});

    builder.source.file = QStringLiteral("/q.txt");
    builder.choices[QStringLiteral("ArtDbFields")] = QStringLiteral("2");
    QStringList opened;
    seam.answerDialog([&](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        opened << d.windowTitle() << valueLabel(nested, 0)->text() << valueLabel(nested, 1)->text();
        builder.choices[QStringLiteral("ArtDbTax")] = QStringLiteral("Rang");
        return int(QDialog::Rejected);
    });
    press(*dialog, 2);
    EXPECT_EQ(opened, (QStringList{"Gruppe ArtDbFields", "Name", "Status"}));
    EXPECT_EQ(valueLabel(*dialog, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(valueLabel(*dialog, 3)->text(), QStringLiteral("Rang"));
}

TEST(SpeciesDbDialogs, ColumnChoiceMarksUsedColumnsAndStoresTheChoice)
{
    ServicesGuard guard;
    FakeBuilder builder;
    builder.source.file = QStringLiteral("/q.txt");
    ScriptedSeam seam;
    lomSettings settings;
    const auto dialog = build(ImportDescriptor, &settings);
    QList<int> idRows;
    QList<int> preselected;
    int singleMode = -1, multiMode = -1;
    seam.answerDialog([&](QDialog &d) {
        auto &group = static_cast<lomChoice &>(d);
        // Status: a multi-selection list showing its choice and the used columns.
        seam.answerDialog([&](QDialog &inner) {
            auto &list = static_cast<lomChoice &>(inner);
            multiMode = firstList(list)->selectionMode();
            idRows = list.entries(ListKind).at(0).idRows;
            for (int r = 0; r < firstList(list)->count(); ++r) {
                if (firstList(list)->item(r)->isSelected())
                    preselected << r;
            }
            firstList(list)->item(2)->setSelected(true);
            list.onOkButtonClicked();
            return list.result();
        });
        press(group, 1);
        seam.answerDialog([&](QDialog &inner) {
            singleMode = firstList(static_cast<lomChoice &>(inner))->selectionMode();
            return int(QDialog::Rejected);
        });
        press(group, 0);
        return int(QDialog::Rejected);
    });
    press(*dialog, 2);
    EXPECT_EQ(multiMode, int(QAbstractItemView::ExtendedSelection));
    EXPECT_EQ(singleMode, int(QAbstractItemView::SingleSelection));
    EXPECT_EQ(idRows, (QList<int>{0, 1}));
    EXPECT_EQ(preselected, (QList<int>{1}));
    EXPECT_EQ(builder.choices.value(QStringLiteral("taxStatus")), QStringLiteral("011"));
    EXPECT_FALSE(builder.choices.contains(QStringLiteral("taxName")));
}

TEST(SpeciesDbDialogs, ChooseFieldsExtendsTheBitTextsAndRecountsIds)
{
    ScriptedSeam seam;
    const auto dialog = build(QStringLiteral("T;$---Label;;x"), nullptr);
    const QStringList names{"a", "b", "c"};
    QStringList selections{QStringLiteral("100")};
    QList<int> ids{0};
    seam.answerDialog([](QDialog &d) {
        auto &list = static_cast<lomChoice &>(d);
        firstList(list)->item(2)->setSelected(true);
        list.onOkButtonClicked();
        return list.result();
    });
    EXPECT_EQ(dialog->chooseDbFields(3, false, QStringLiteral("t"), names, selections, &ids),
              QStringLiteral("001"));
    EXPECT_EQ(selections, (QStringList{"100", "", "", "001"}));
    EXPECT_EQ(ids, (QList<int>{0, 2}));
    seam.answerDialog(QDialog::Rejected);
    EXPECT_EQ(dialog->chooseDbFields(0, true, QStringLiteral("t"), names, selections, &ids), QString());
    EXPECT_EQ(selections, (QStringList{"100", "", "", "001"}));
}

TEST(SpeciesDbDialogs, DisplayChoiceResetGivesEmptyArraysAndCancelKeepsThem)
{
    ScriptedSeam seam;
    CatalogueSettings settings;
    AttrSelection selection;
    selection.attrItems = bitsFromFlags(QStringLiteral("101"));
    selection.zwColumns = bitsFromFlags(QStringLiteral("0110"));
    selection.scores = bitsFromFlags(QStringLiteral("1"));

    seam.answerDialog(QDialog::Rejected);
    EXPECT_FALSE(editArtDisplay(QStringLiteral("display"), selection, &settings, nullptr, nullptr, nullptr));
    EXPECT_EQ(bitsToFlags(selection.attrItems), QStringLiteral("101"));

    seam.answerDialog([](QDialog &d) {
        auto &nested = static_cast<lomChoice &>(d);
        for (const ChoiceEntry &e : nested.entries(ButtonKind)) {
            if (e.arguments[1] == QLatin1String("ArtDisplay"))
                static_cast<QPushButton *>(e.widget)->click();
        }
        nested.onOkButtonClicked();
        return nested.result();
    });
    EXPECT_TRUE(editArtDisplay(QStringLiteral("layer"), selection, &settings, nullptr, nullptr, nullptr));
    for (const QBitArray *bits : {&selection.attrItems, &selection.higherTaxa, &selection.distribColumns,
                                  &selection.zwColumns, &selection.redListColumns, &selection.localColumns,
                                  &selection.scores, &selection.resultItems})
        EXPECT_EQ(bitsToFlags(*bits), QStringLiteral("0"));

    // Plain OK hands the arrays back unchanged.
    selection.redListColumns = bitsFromFlags(QStringLiteral("0011"));
    seam.answerDialog([](QDialog &d) {
        static_cast<lomChoice &>(d).onOkButtonClicked();
        return d.result();
    });
    EXPECT_TRUE(editArtDisplay(QStringLiteral("display"), selection, &settings, nullptr, nullptr, nullptr));
    EXPECT_EQ(bitsToFlags(selection.redListColumns), QStringLiteral("0011"));
}
