// The text catalogue: reading its lines into the dialog, menu and message maps, and looking texts up.
#pragma once

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

// Kind of a catalogue lookup.
enum TextKind {
    TextDialog = 0,
    TextMenu = 1,
    TextMessage = 2
};

using TextMap = QMap<QString, QString>;

// The language letter chosen by the value of the setting Language: its first character,
// 'E' when it is empty.
QChar catalogueLanguage(const QString &languageSetting);

// Empties the maps and fills them from the catalogue lines of `language`; lines of other
// languages, of unknown kinds or with fewer than four fields are skipped; a later line wins.
void parseCatalogue(const QStringList &lines, QChar language, TextMap &dialogTexts,
                    TextMap &menuTexts, TextMap &messageTexts);
// The same without emptying the maps first: the texts of `language` replace those of the
// same key and kind already there (the per-text fallback of a partly translated catalogue).
void addCatalogueTexts(const QStringList &lines, QChar language, TextMap &dialogTexts,
                       TextMap &menuTexts, TextMap &messageTexts);
// The language letters (letters only) of the catalogue lines that hold a text, in the order
// of each letter's first such line; empty when the lines hold no text at all.
QString catalogueLanguages(const QStringList &lines);
// Where the program keeps its own copy of the shipped catalogue.
inline const QString BuiltInCataloguePath = QStringLiteral(":/catalogue/lomarixDlg");

// The text of `keys` of the given kind with "<br>", "<insert>" and "<replace>" replaced.
// Dialog keys are comma-separated and their texts joined; a missing one is reported to the
// user ("Unbekannter Dialog: ") and gives an empty text. Missing menu and message keys give
// an empty text.
QString lookupCatalogueText(const TextMap &dialogTexts, const TextMap &menuTexts,
                            const TextMap &messageTexts, int kind, const QString &keys,
                            const QString &insertItems, const QString &replaceItems);

// Replaces occurrences of `marker` in `text` by the ';'-separated `items`. Stepping: the n-th
// occurrence (searched from the start each time) gets item n and markers beyond the items
// are removed. Without stepping every occurrence gets item 0.
void replaceMarkers(const QString &marker, const QString &items, QString &text, bool stepping);

// The message key naming a cover-code kind (0 to 5; others the first).
QString coverCodeKey(int kind);
