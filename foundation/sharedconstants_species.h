// Species vocabulary: the list builder's word lists, rank abbreviations, layers, column titles.
#pragma once

#include <QString>
#include <QStringList>

namespace SharedConstants {

// Word lists of the species-list builder, items separated by ";", further forms by ",".
inline const QString TaxRankWords = QStringLiteral(
    "frm.;forma;var.;ssp.;subsp.;subspec.;sp.;spec.;agg.;aggr.;sect.;\u00eb");
inline const QString TaxRankNames =
    QStringLiteral("Forma,frm;Varietas;Subspecies,ssp;Species;Aggregatum;Sectio,sect");
inline const QString TaxHigherRanks = QStringLiteral("Genus;Familia;Ordo;Classis;Phylum;Regnum");
inline const QString TaxStatusNames = QStringLiteral("Accepted;Synonym;Unval;Nil");
inline const QString TaxGrowthForms = QStringLiteral(
    "Baum,Tree;Strauch,Shrub,Bush,Frutex;Kraut,Herb,Erba;Moos,Moss;Flechte,Lichen;undef.");
inline const QString TaxWordS = QStringLiteral("s.");
inline const QString TaxWordNomen = QStringLiteral("nomen");
inline const QString TaxWordMarker = QString(QChar(0x00EB));

// Rank abbreviations; the position is the rank code.
inline const QStringList RankAbbrevs{
    QStringLiteral("undef."), QStringLiteral("frm."), QStringLiteral("var."),
    QStringLiteral("subsp."), QStringLiteral("spec."), QStringLiteral("aggr."),
    QStringLiteral("sect."), QStringLiteral("gen."), QStringLiteral("fam."),
    QStringLiteral("ord."), QStringLiteral("cla."), QStringLiteral("phy."),
    QStringLiteral("reg.")};

// Growth-form (layer) keys.
inline const QStringList LayerKeys{QStringLiteral("undef"), QStringLiteral("tree"),
                                   QStringLiteral("shrub"), QStringLiteral("herb"),
                                   QStringLiteral("moss"), QStringLiteral("lichen")};

// Initial titles of the nine fields of a species record.
inline const QStringList SpeciesColumnTitles{
    QStringLiteral("Taxon_name"), QStringLiteral("Taxon_plain"), QStringLiteral("HiTax"),
    QStringLiteral("Status"), QStringLiteral("Taxon_ID"), QStringLiteral("Taxon_rank"),
    QStringLiteral("Part_of"), QStringLiteral("Synonym_to"), QStringLiteral("Layer")};

}   // namespace SharedConstants
