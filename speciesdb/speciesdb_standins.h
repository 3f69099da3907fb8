// Temporary stand-ins for foundation services not yet on main: the species constants and a message box.
#pragma once

#include <QString>
#include <QStringList>

namespace SpeciesDbStandIn {

// Rank abbreviations by rank code 0 to 12.
inline const QStringList RankAbbrevs{
    QStringLiteral("undef."), QStringLiteral("frm."), QStringLiteral("var."),
    QStringLiteral("subsp."), QStringLiteral("spec."), QStringLiteral("aggr."),
    QStringLiteral("sect."),  QStringLiteral("gen."),  QStringLiteral("fam."),
    QStringLiteral("ord."),   QStringLiteral("cla."),  QStringLiteral("phy."),
    QStringLiteral("reg.")};

// Growth-layer keys by layer code 0 to 5.
inline const QStringList LayerKeys{QStringLiteral("undef"), QStringLiteral("tree"),
                                   QStringLiteral("shrub"), QStringLiteral("herb"),
                                   QStringLiteral("moss"),  QStringLiteral("lichen")};

// Initial titles of the nine species-list columns.
inline const QStringList SpeciesColumnTitles{
    QStringLiteral("Taxon_name"), QStringLiteral("Taxon_plain"), QStringLiteral("HiTax"),
    QStringLiteral("Status"),     QStringLiteral("Taxon_ID"),    QStringLiteral("Taxon_rank"),
    QStringLiteral("Part_of"),    QStringLiteral("Synonym_to"),  QStringLiteral("Layer")};

// A modal message box with an empty title.
void message(const QString &text);

}  // namespace SpeciesDbStandIn

#include <QBitArray>

// A choice of species-database items: bit i chooses item i of the named list.
struct AttrSelection {
    QBitArray attrItems;
    QBitArray higherTaxa;
    QBitArray distribColumns;
    QBitArray zwColumns;
    QBitArray redListColumns;
    QBitArray localColumns;
    QBitArray scores;
    QBitArray resultItems;
};
