// The graph window's settings commands: the axes, layout, layer, vector, map and edit
// dialogs built from fixed descriptors, and the reset of all graph settings.
#include "lomgraph.h"

#include "lomchoice.h"
#include "lomsettings.h"

#include <memory>

namespace {

// The title word of a layer dialog; the factors dialog carries the variables' texts.
QString layerName(LayerLetter layer)
{
    return layer == QLatin1Char('S') ? QStringLiteral("Art-Variablen") : QStringLiteral("Variablen");
}

}   // namespace

// The text is the dialog's whole definition, handed to openChoice as it stands. Semicolons part
// the entries and the tags in angle brackets belong to the entry before them, so neither may be
// lost when a caption is changed.
QString lomGraph::axesDescriptor()
{
    return QStringLiteral(
        "<icon Achsen>Achsen und Skalen"
        ";$---ButLab;<bold>Achsen;Wertebereich;Strichdicke;Farbe<vertical>"
        ";$---ButLab;<bold>Achsenanschriften;Achsen-Texte (leer = automatisch)"
        "<doGraphSetting graphTxtAxes>;Schriftart Achsen;Offset Achsenanschrift X"
        "<doGraphSetting graphOfsAxesX>;Offset Achsenanschrift Y<doGraphSetting graphOfsAxesY>"
        "<vertical>"
        ";$---Button;<bold>Achsen und Skalen zurücksetzen;Zurücksetzen<doReset GraphSettings>"
        ";$+++ButLab;<bold>Skalen;Anzahl Marken;Dezimalen;Transformation<vertical>"
        ";$---ButLab;<bold>Skalenanschriften;Skalen-Texte;Schriftart Skalen;"
        "Offset Skalenanschrift X<doGraphSetting graphOfsScaleX>;Offset Skalenanschrift Y"
        "<doGraphSetting graphOfsScaleY><vertical>");
}

// The current flags go into the setChecks tag. The check boxes stand in the order of the layout
// flags: 0 separate legends, 2 equal scales, 3 to 5 the variables, species and factors that redraw
// draws. A box added between them would shift the meaning of the stored flags behind it.
QString lomGraph::layoutDescriptor(const QString &laySettings)
{
    return QStringLiteral("<icon DateiVorlage>Layout allgemein<setChecks ") + laySettings
           + QStringLiteral(
               ">;$---ButLab;<bold>Format;Gesamte Höhe und Breite<vertical>"
               ";$---ButLab;<bold>Offsets;Seitenränder;Position der Legenden;Offset Legenden"
               "<doGraphSetting graphOfsLegend><vertical>"
               ";$---Button;<bold>Layout zurücksetzen;Zurücksetzen<doReset LaySettings>"
               ";$+++Check;<bold>Legenden, Achsen;Legenden gesondert anzeigen;"
               "Leere Kategorien ausblenden;<bold>X- und Y-Skala angleichen"
               ";$---Check;<bold>Variablen anzeigen;Variablen;Arten;Faktoren;Vektoren"
               ";$---ButLab;<bold>Gitternetz;Gitternetz einrichten<vertical>");
}

// The letter changes only the title word and, for S, the label entry with its doLab command. V and
// F therefore give the same text; what tells them apart is the value map that editLayerSettings
// fills and stores.
QString lomGraph::layerDescriptor(LayerLetter layer)
{
    const QString name = layerName(layer);
    QString text = QStringLiteral("<icon DateiVorlage>") + name
                   + QStringLiteral(" einrichten<OKtext OK (übernehmen)><CANCELtext Cancel (verwerfen)>");
    if (layer == QLatin1Char('S'))
        text += QStringLiteral(";$---ButLab;<bold>Basiseinstellung Datenpunkte;Symbol<doSymbol SymbVar>"
                               ";Label (Art-Anschrift)<doLab spec><vertical>");
    else
        text += QStringLiteral(";$---ButLab;<bold>Basiseinstellung Datenpunkte;Symbol<doSymbol SymbVar>"
                               ";Label<doLab vars><vertical>");
    text += QStringLiteral(";$---ButLab;<bold>Genauigkeitsangabe;Genauigkeit X<doPrec precX>"
                           ";<bold>Genauigkeit Y<doPrec precY><vertical>");
    text += QStringLiteral(";$---Button;<bold>Variablen-Einstellungen zurücksetzen;Alle ") + name
            + QStringLiteral(" zurücksetzen<doReset GraphSettings>");
    // The entries for scatter and line graphs are both offered whichever graph is shown, since the
    // text does not depend on graphType.
    text += QStringLiteral(
        ";$+++ButLab;<bold>Variablen (Streudiagramm);Numerische Variablen<doVar NumVar>"
        ";Kategoriale Variablen<doVar CatVar><vertical>"
        ";$---ButLab;<bold>Variablen (Liniendiagramm);Linien, Kategorien<doVar CatLine><vertical>"
        ";$---ButLab;Option;Darstellung der Genauigkeit<vertical>"
        ";$+++ButLab;<bold>Legenden (Streudiagramm);numerische Legenden;kategoriale Legenden<vertical>"
        ";$---ButLab;<bold>Legenden (Liniendiagramm);Legenden für Linien, Kategorien<vertical>");
    return text;
}

QString lomGraph::vectorsDescriptor()
{
    return QStringLiteral(
        "<icon BiplotVektor>Biplot: Vektoren einrichten<OKtext OK (übernehmen)>"
        "<CANCELtext Cancel (verwerfen)>"
        ";$---ButLab;<bold>Vektor-Label;Vektor-Pfeile;Label"
        ";$---ButLab;<bold>Darstellung Vektoren-Attribute;Numerische Attribute;Kategoriale Attribute"
        ";$---Button;Vektor-Einstellungen zurücksetzen;Vektoren zurücksetzen");
}

QString lomGraph::mapDescriptor()
{
    return QStringLiteral("<icon DateiVorlage>Layout allgemein;$---ButLab;<bold>Karte;"
                          "Linienstil und -Stärke;");
}

// Shared course of the settings dialogs: show, store through apply, rebuild. The map must outlive
// the call, as the request holds only a pointer to it. Returns true only after OK. An empty apply
// is allowed and stores nothing.
bool lomGraph::runSettingsDialog(const QString &descriptor, const GraphValueMap *map,
                                 const std::function<void(const lomChoice &)> &apply)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    request.valueMap = map;
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, this, true));
    // Without a dialog, or with an answer other than OK, neither apply nor the rebuild runs.
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return false;
    // The sub-dialogs edited the dialog's copy of the map; that copy is what is stored.
    if (apply)
        apply(*dialog);
    // Has to follow apply, because the drawing reads its flags, symbols and palettes from the
    // settings. With false, a redraw closes a separate legend window and opens a new one if the
    // flags ask for it.
    rebuild(false);
    return true;
}

void lomGraph::on_actSetAxes()
{
    GraphValueMap map;
    axesValueMap(*settings, map);
    // The lambda runs inside this call, while the dialog still exists, so capturing this is enough
    // and no reference to the dialog is kept.
    runSettingsDialog(axesDescriptor(), &map, [this](const lomChoice &dialog) {
        applyAxesSettings(*settings, dialog.values());
    });
}

void lomGraph::on_actSetLayout()
{
    GraphValueMap map;
    layoutValueMap(*settings, map);
    // The flags are taken from the map just filled, so the ticks shown and the values the dialog
    // starts from agree.
    runSettingsDialog(layoutDescriptor(map.value(settings->graphLaySettings.key)), &map,
                      [this](const lomChoice &dialog) {
                          // The check boxes are the layout flags ('2' ticked, '0' not).
                          GraphValueMap answers = dialog.values();
                          // Replaces what the answers hold under the flags' key, and must do so
                          // before applyLayoutSettings writes them to the settings.
                          answers.insert(settings->graphLaySettings.key, dialog.checkString);
                          applyLayoutSettings(*settings, answers);
                      });
}

// The same letter must fill the map and store the answers; otherwise the values of one layer would
// be written to another.
void lomGraph::editLayerSettings(LayerLetter layer)
{
    GraphValueMap map;
    layerValueMap(*settings, layer, map);
    runSettingsDialog(layerDescriptor(layer), &map, [this, layer](const lomChoice &dialog) {
        applyLayerSettings(*settings, layer, dialog.values());
    });
}

void lomGraph::on_actSetVars() { editLayerSettings(QLatin1Char('V')); }
void lomGraph::on_actSetSpecies() { editLayerSettings(QLatin1Char('S')); }
void lomGraph::on_actSetFactors() { editLayerSettings(QLatin1Char('F')); }

void lomGraph::on_actSetVectors()
{
    // No map goes in and no apply function is given, so OK stores nothing here and only rebuilds
    // the scene.
    runSettingsDialog(vectorsDescriptor(), nullptr, nullptr);
}

void lomGraph::on_actSetMap()
{
    // Nothing of this dialog is kept yet: OK and Cancel leave the plot as it is.
    ChoiceRequest request;
    // Calls openChoice directly, because runSettingsDialog would rebuild the scene after OK.
    request.descriptor = mapDescriptor();
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, nullptr, nullptr, nullptr, this, true));
}

void lomGraph::on_actGraphEdit()
{
    // Gives the caption beside an attribute choice: a selection with one or more choices reads
    // "Item gewählt", an empty one "---". It is worked out while the descriptor is built, so it
    // shows the state at opening.
    const auto chosen = [](const AttrSelection &selection) {
        return countAttrChoices(selection) > 0 ? QStringLiteral("Item gewählt") : QStringLiteral("---");
    };
    // Built by hand rather than through runSettingsDialog, which passes neither the table nor the
    // species model and makes this window the parent.
    ChoiceRequest request;
    request.descriptor =
        QStringLiteral(
            "<icon GraphikKarte>Grafik ergänzen, bearbeiten"
            ";$---ButLab;Variablen<bold>;Variablen neu zuordnen\n(Plot neu aufsetzen)<vertical>"
            ";$---ButLab;;Richtungspfeile\nfür Variablen<vertical>"
            ";$---Button;<bold>Plot zurücksetzen;Zurücksetzen\nauf Wahl im Editor;Layout laden\nvon Datei"
            ";$+++Radio;<bold>Arten;Keine Species scores;Species scores rechnen\n(=Standard)"
            ";Species scores\naus Resultattabelle"
            ";$---ButLab;;Richtungspfeile\nfür species scores<vertical>"
            ";$---ButLab;Arten attributieren (DB, Resultate)<bold>;<icon VariablenEinrichten>"
            "Numerische Attribute<doSelect attrNum><setLabel ")
        + chosen(settings->numSelection)
        + QStringLiteral(">;<icon Umgebung>Kategoriale Attribute<doSelect attrCat><setLabel ")
        + chosen(settings->catSelection)
        + QStringLiteral(
            "><vertical>"
            ";$+++ButLab;Faktoren<bold>;<icon BiplotFaktor><vertical>Factor scores\n(neu) zuordnen"
            "<setLabel ---><doSelect facScores>;Faktoren als vollständiger\nzweiter Variablensatz"
            ";$---ButLab;;Richtungspfeile\nfür Factor scores<vertical>"
            ";$---ButLab;Vektoren<bold>;<icon BiplotVektor>Vektoren zuordnen<doSelect vectors>"
            "<vertical>;Vektoren attributieren");
    // Without a parent; the attribute and factor choices need the table and the species.
    const std::unique_ptr<lomChoice> dialog(
        openChoice(request, settings, table, speciesModel, nullptr, nullptr, true));
    // Nothing is copied from the dialog here. The rebuild collects the variables, species and
    // factors afresh; any answer but OK leaves the scene as it is.
    if (dialog && dialog->resultFlag == ChoiceOk)
        rebuild(false);
}

void lomGraph::on_actResetAll()
{
    // The reset comes first, so that applyStoredGeometry runs when the settings have already been
    // reset.
    resetGraphSettings(*settings);
    applyStoredGeometry();
}
