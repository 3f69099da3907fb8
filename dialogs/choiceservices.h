// Services of the higher subsystems that the choice dialogs call without linking to them.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QLabel;
class LomBuf;
class lomArtDbIn;
class lomArtDbModel;
class lomChoice;

// The source-file settings of the species-list builder.
struct BuilderSource {
    QString file;                                   // empty: no source file
    QString delimiter = QStringLiteral("\t");       // empty: none
    QString qualifier;                              // empty: none
    int encoding = 0;                               // 0 UTF-8, 1 system code page, 2 Latin-1
};

// Each service is installed once at start-up by the subsystem that owns it; an empty one
// means "not available": the dialogs then go on without it as each comment says.
struct ChoiceServices {
    // Species database: the items offered for a selection key ("ZW", "RL" column titles,
    // "Attr" attribute names, "Local", "Distrib" column titles). None: no items.
    std::function<QStringList(lomArtDbModel *database, const QString &key)> databaseItems;
    // Table document: the captions of its row results. None: no items.
    std::function<QStringList(LomBuf *document)> resultCaptions;
    // Species-list builder: appends the text to its further reserved strings.
    std::function<void(lomArtDbIn *builder, const QString &text)> addReservedStrings;
    // Species-list builder: checks and writes its list, showing progress in the label;
    // the error lines (line 0 the column titles) go to `errors`.
    std::function<void(lomArtDbIn *builder, QLabel *progress, QStringList &errors)> checkAndWrite;

    // ---- Species-list builder (the builder's owner installs these) ----
    // Its source file and source options. None: a builder without a source file.
    std::function<BuilderSource(lomArtDbIn *builder)> builderSource;
    // Stores the source file and options given.
    std::function<void(lomArtDbIn *builder, const BuilderSource &source)> setBuilderSource;
    // Resets all field and code choices and the source settings to their start values.
    std::function<void(lomArtDbIn *builder)> resetBuilderChoices;
    // The group dialog's descriptor of a key; `names` and `values` get its offered names
    // and bit texts. None: empty.
    std::function<QString(lomArtDbIn *builder, const QString &key, QStringList &names,
                          QStringList &values)> builderDialogDescriptor;
    // The text shown beside a key's button. None: empty.
    std::function<QString(lomArtDbIn *builder, const QString &key)> builderChoiceText;
    // Stores the chosen bit text for a key.
    std::function<void(lomArtDbIn *builder, const QString &key, const QString &mask)> setBuilderChoice;
    // Whether several entries may be chosen for the key. None: single choice.
    std::function<bool(const QString &key)> isMultiChoiceKey;

    // ---- Graph hooks (plot symbols and palettes) ----
    // Runs the graph sub-dialog of a ButLab or Button function (DOCOLOR, DOSELECT, DONUM,
    // DOSCALE, DOTRANS, DOGRAPHSETTING, DOSYMBOL, DOLAB, DOGRADIENT, DOPREC, DOVAR, DOPALETTE,
    // DOGRAPHPALETTE); true when it ran. None or false: the ButLab is only restyled.
    std::function<bool(lomChoice &dialog, const QString &function, const QString &argument,
                       int index)> graphFunction;
    // Paints the variable display preview (DOVAR) of ButLab `index` into its label.
    // None: the label stays empty.
    std::function<void(lomChoice &dialog, const QString &function, int index)> paintPreview;
};

// The program's services; start-up code and tests fill them in.
ChoiceServices &choiceServices();
