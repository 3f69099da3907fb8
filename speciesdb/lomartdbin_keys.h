// The builder's table of choice keys and groups, shared by its implementation files.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "lomartdbin.h"

// The six groups of choice keys, in the order of their value lists.
enum class ChoiceGroup {
    Fields,
    HigherTaxa,
    TaxWords,
    Status,
    Rank,
    Layers
};

// One choice key: its name, group, position in the group's value list and mask member.
struct ChoiceKeySpec {
    const char *name;
    ChoiceGroup group;
    int position;
    QString BuilderChoices::*mask;
};

// The spec of the key; nullptr for a name that is no choice key.
const ChoiceKeySpec *findChoiceKey(const QString &key);
// The keys of a group in position order.
QList<const ChoiceKeySpec *> groupKeys(ChoiceGroup group);
// The group of a group key ("ArtDbFields", "dbUeberTxt", "ArtDbTax", ...); false for others.
bool findChoiceGroup(const QString &key, ChoiceGroup &group);
// The group's value list and name-list text inside the choices.
QStringList &groupValues(BuilderChoices &choices, ChoiceGroup group);
const QStringList &groupValues(const BuilderChoices &choices, ChoiceGroup group);
const QString &groupNames(const BuilderChoices &choices, ChoiceGroup group);
// Stores the mask as the key's choice text and in its group's value list.
void storeMask(BuilderChoices &choices, const ChoiceKeySpec &key, const QString &mask);
// The number of '1' characters in the text.
int countOnes(const QString &text);
