// The eleven menu key lists: key 0 names the menu, keys 1.. the toolbar's actions in order.
#pragma once

#include <QString>

namespace SharedConstants {

// Holds each menu as one comma-separated string, from which a split at the commas yields the
// menu's own key and then its action keys. The position is thus the action's number: here DateiNeu
// is 1 and DateienBearbeiten 13. A key inserted in the middle shifts the number of each key after
// it. Adjacent literals are joined with nothing between them, so a literal that another follows
// has to end with a comma; without it "SpeichernVorlage" and "Import" would become one key. A
// blank after a comma would become part of the next key.
inline const QString MenuKeysDatei = QStringLiteral(
    "Datei,DateiNeu,NeuVorlage,Oeffnen,WiederOeffnen,Speichern,SpeichernUnter,SpeichernVorlage,"
    "Import,Export,TabelleAufteilen,DateienAnfuegen,DateienVerknuepfen,DateienBearbeiten");
inline const QString MenuKeysBearbeiten = QStringLiteral(
    "Bearbeiten,Rueckgaengig,Wiederholen,MarkInvert,MarkCompl,Kopieren,Ausschneiden,LoeschenOpt,"
    "LoeschenDel,LoeschenCompl,EinfuegenOpt,EinfuegenCtrlV,Feldinhalte,Suchen,Ersetzen,"
    "FelderEinfuegen,FelderLoeschen,Navigieren,EintragOben,EintragUnten,EintragLinks,"
    "EintragRechts");
inline const QString MenuKeysZeilen = QStringLiteral(
    "Zeilen,ZeilenHinzuWeg,ZeileEinfuegen,ZeileLoeschen,ZeilenMarkieren,ArtenMarkieren,"
    "ZeilenBezeichnen,ZeilenVerschmelzen,KopfdatenAufteilen,ZeilenSortieren,ZeilenAlphSortieren,"
    "ArtenDateiOrdnen,ZeilentypAendern,ZeilenAusfuellen,NummernInZeile");
// Not a mirror of the Zeilen list, although many keys correspond. Bezeichnen is 6 and Verschmelzen
// 7 in both, but SpaltenSortieren is 8 while ZeilenSortieren is 9, because KopfdatenAufteilen
// stands before it. A number from one list therefore cannot be used for the other.
inline const QString MenuKeysSpalten = QStringLiteral(
    "Spalten,SpaltenHinzuWeg,SpalteEinfuegen,SpalteLoeschen,SpaltenMarkieren,SpaltenKategorien,"
    "SpaltenBezeichnen,SpaltenVerschmelzen,SpaltenSortieren,SpaltenAlphSortieren,"
    "SpaltenAusfuellen,NummernInSpalte");
inline const QString MenuKeysBasisdaten = QStringLiteral(
    "Basisdaten,Nachschlagen,DatenBereinigen,DatenInteraktivPruefen,DatenpruefungEinrichten,"
    "BasisdatenAnzeigen,BasisdatenAbfragen,NamenEinsetzen,AutorenEntfernen,AutorenErgaenzen,"
    "KuerzelArtnamen,DbUmgebung");
inline const QString MenuKeysBerechnen = QStringLiteral(
    "Berechnen,ZusOpt,ZusPivot,ZlOderSpAuswerten,ZeilenTransformieren,ZeilenAuswerten,"
    "SpaltenAuswerten,Tests,Regression,ANOVA,PCA,FacScores,SpScores,Kreuztabelle,AenlichkeitZlSp,"
    "AehnlichkeitsMatrix,AufnahmenBestimmen");
inline const QString MenuKeysArten = QStringLiteral(
    "Arten,ArtenMark,WuchsMarkieren,ZWMarkieren,RLMarkieren,ArtenAuflisten,InhalteAuflistung,"
    "Zusaetze,KSBZyklisch,CfZyklisch,DeckungenTrans,DeckungscodeWaehlen,DeckungscodeDefin,"
    "Artvorkommen,Diversitaet,Turnover,Kennartentabelle");
// The ending of DbUmgebungZW keeps it distinct from DbUmgebung in the Basisdaten list and
// DbUmgebungEinst in the Einstellungen list, so the key text alone tells the three entries apart.
inline const QString MenuKeysZeigerwerte = QStringLiteral(
    "Zeigerwerte,ZeigerwerteBerechnen,RLBerechnen,ZeigerwerteHerleiten,AffinitaetenHerleiten,"
    "FaktorenWerte,ZeigerwertDateienBearbeiten,DbUmgebungZW");
inline const QString MenuKeysModule = QStringLiteral(
    "Module,ExtStatFunc,ExtStatFuncAusfuehren,ResultateUebernehmen,Streudiagramm,Liniendiagramm,"
    "Biplot,Matrixplot,KarteAnzeigen,KarteWaehlen,GeoDaten,DatenbankArten,DatenbankAngaben,"
    "SchnittstelleExtDatenbanken");
inline const QString MenuKeysEinstellungen = QStringLiteral(
    "Einstellungen,Sprache,Editor,DbUmgebungEinst,InhaltRandfelder,ResultatfensterMenu,"
    "Resultatfenster,DeckungscodeEinst,DeckungscodeMake,Zahlenformate,DatenpruefungEinst,"
    "Eingabehilfen,ResetAll");
// The shortest list: five actions, from LOMARIXHilfe as 1 to ResZusaetze as 5.
inline const QString MenuKeysHilfe =
    QStringLiteral("Hilfe,LOMARIXHilfe,Version,Impressum,Tastenkuerzel,ResZusaetze");

}   // namespace SharedConstants
