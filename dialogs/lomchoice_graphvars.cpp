// Variable display in the choice dialog: the numeric, categorical and line display dialogs
// with their preview pictures, the gradient and transformation dialogs, and the symbol dialog.
#include "lomchoice.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "lomsettings.h"
#include "palette.h"
#include "palettepreview.h"
#include "plotsymbol.h"
#include "plotsymbolpixmap.h"
#include "textcatalogue.h"
#include "vardisplay.h"

namespace {

// The symbol with its colour's alpha set, drawn into a 30 x 30 target.
void drawVariant(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter, const QRectF &source)
{
    // The alpha has to be set after the colour is chosen, because assigning a colour such as
    // Qt::blue makes it fully opaque again. The symbol is a reference, so the change stays with
    // the caller.
    symbol.color.setAlpha(alpha);
    painter.drawPixmap(QRectF(x, y, 30, 30), makeSymbolPixmap(symbol), source);
}

// The palette and display items shared by the categorical and line dialogs.
const QString PaletteEntries = QStringLiteral(
    ";$+++ButLab;<bold>Farb-Palette;Farb-Palette<doPalette color><vertical>"
    ";$---ButLab;<bold>Formen-Palette;Formen-Palette<doPalette shape><vertical>");

}   // namespace

// Shows a colour change as a blue symbol with a red one over it, shifted by 3 and 5 pixels. Like
// the other three variations it alters the symbol it is given, so a caller needs a fresh copy for
// every call.
void drawColorVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                        const QRectF &source)
{
    symbol.penWidth = 7;
    symbol.color = Qt::blue;
    drawVariant(x, y, symbol, alpha, painter, source);
    symbol.color = Qt::red;
    drawVariant(x + 3, y + 5, symbol, alpha, painter, source);
}

// Shows a size change: the symbol at the caller's size first, then one of size 15 shifted over it.
// The larger one has to come first, or it would cover the smaller; drawVarLabel passes size 25.
void drawSizeVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                       const QRectF &source)
{
    drawVariant(x, y, symbol, alpha, painter, source);
    symbol.size = 15;
    drawVariant(x + 3, y + 5, symbol, alpha, painter, source);
}

// Overrides shape, aspect and size, since a turned circle would look unchanged. The rectangle is
// drawn at the caller's rotation and then at 30, so just colour, pen width and first rotation come
// from the caller.
void drawRotationVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                           const QRectF &source)
{
    symbol.shape = ShapeRectangle;
    symbol.aspect = -50;
    symbol.size = 30;
    drawVariant(x, y, symbol, alpha, painter, source);
    symbol.rotation = 30;
    drawVariant(x + 5, y + 2, symbol, alpha, painter, source);
}

// Draws the caller's shape, an ellipse when called from drawVarLabel, and then a triangle over it.
void drawShapeVariation(int x, int y, PlotSymbol &symbol, int alpha, QPainter &painter,
                        const QRectF &source)
{
    drawVariant(x, y, symbol, alpha, painter, source);
    symbol.shape = ShapeTriangle;
    drawVariant(x + 3, y + 5, symbol, alpha, painter, source);
}

// Returns the dialog descriptor for NumVar, CatVar or CatLine and an empty text for other keys.
// The checks are written into the title's setChecks tag, in the order of the boxes: three rows of
// three for NumVar, two rows of two for the others.
QString varDialogDescriptor(const QString &key, const QString &checks)
{
    const auto title = [&checks](const QString &text) {
        return QStringLiteral("<icon DateiVorlage>") + text + QStringLiteral("<setChecks ") + checks
               + QLatin1Char('>');
    };
    if (key == QLatin1String("NumVar"))
        return title(QStringLiteral("Numerische Variablen einrichten"))
               + QStringLiteral(
                   ";$---Check;<bold>Darstellung num. Variable 1;Farbe;Grösse;Drehung"
                   ";$---Check;<bold>Darstellung num. Variable 2;Farbe;Grösse;Drehung"
                   ";$---Check;<bold>Darstellung num. Variable 3;Farbe;Grösse;Drehung"
                   ";$---Button;;Numerische Variablen\nzurücksetzen<doReset VarSettings>"
                   ";$+++ButLab;<bold>Werteskala 1;Skala 1<doScale S1><vertical>"
                   ";$---ButLab;<bold>Werteskala 2;Skala 2<doScale S2><vertical>"
                   ";$---ButLab;<bold>Werteskala 3;Skala 3<doScale S3><vertical>"
                   ";$+++ButLab;<bold>Farbgradient;Farbgradient<doGradient color><vertical>"
                   ";$---ButLab;<bold>Grössen-Gradient;Grössen-Gradient<doGradient size><vertical>"
                   ";$---ButLab;<bold>Dreh-Gradient;Dreh-Gradient<doGradient rot><vertical>");
    // CatVar and CatLine offer colour and shape instead of colour, size and rotation, and share
    // the palette buttons. CatLine names its first row after the data rows and adds a button for
    // the lines.
    if (key == QLatin1String("CatVar"))
        return title(QStringLiteral("Kategoriale Variablen einrichten"))
               + QStringLiteral(";$---Check;<bold>Darstellung kateg. Var. 1;Farbe;Form"
                                ";$---Check;<bold>Darstellung kateg. Var. 2;Farbe;Form"
                                ";$---Button;;Kategoriale Variablen\nzurücksetzen<doReset VarSettings>")
               + PaletteEntries;
    if (key == QLatin1String("CatLine"))
        return title(QStringLiteral("Liniendiagramm: Variablen einrichten"))
               + QStringLiteral(";$---Check;<bold>Darstellung Datenzeilen;Farbe;Form"
                                ";$---Check;<bold>Darstellung kateg. Var. 2;Farbe;Form"
                                ";$---Button;;Variablen zurücksetzen<doReset VarSettings>")
               + PaletteEntries + QStringLiteral(";$---ButLab;<bold>Linien;Linien<vertical>");
    return QString();
}

// Edits the display of one variable kind. The stored text is split by catVarValueMap for the
// nested dialog, its modes become the preset checks, and after OK the answers are joined into one
// text again: "Mod1 abc,Mod2 def,Mod3 ghi$legend$color$shape".
void lomChoice::doVar(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    const QString value = keyValue(key);
    // The default comes from the same key with a D added. The map is a local that the request
    // merely points to, so it has to outlast the nested dialog.
    const QMap<QString, QString> map = catVarValueMap(value, keyValue(key + QLatin1Char('D')));
    ChoiceRequest request;
    request.descriptor = varDialogDescriptor(key, varModeChecks(value));
    request.valueMap = &map;
    const auto dialog = runNestedChoice(request, settings);
    if (!dialog || dialog->resultFlag != ChoiceOk) {
        // A cancel hands the old value back to the button, unlike doGraphSetting and doLab, which
        // pass an empty one.
        setButLabValue(index, value);
        return;
    }
    // Three check characters to each mode word, whatever the kind.
    const QString &checks = dialog->checkString;
    // mid gives a short or empty text past the end, so fewer than nine checks are no problem:
    // "1011" becomes "Mod1 101,Mod2 1,Mod3 " with nothing after the last word. The other parts are
    // read from the nested dialog, which must therefore still exist here.
    const QString text = QStringLiteral("Mod1 ") + checks.mid(0, 3) + QStringLiteral(",Mod2 ")
                         + checks.mid(3, 3) + QStringLiteral(",Mod3 ") + checks.mid(6, 3)
                         + QLatin1Char('$') + dialog->keyValue(QStringLiteral("legend"))
                         + QLatin1Char('$') + dialog->keyValue(QStringLiteral("color"))
                         + QLatin1Char('$') + dialog->keyValue(QStringLiteral("shape"));
    storeValue(key, text);
    setButLabValue(index, text);
}

// Paints a small picture of the stored display value and puts it on the button's label. Every
// active check adds one variation picture at a fixed place; kinds other than NumVar also get
// previews of their colour and shape palettes.
void lomChoice::drawVarLabel(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    QStringList parts = keyValue(key).split(QLatin1Char('$'));
    // Padding to four parts keeps at(2) and at(3) valid for the palettes below, even for an empty
    // or shortened value.
    while (parts.size() < 4)
        parts << QString();
    const QString checks = varModeChecks(parts.at(0));
    // A position past the end of the checks counts as off, and a character other than '0' counts
    // as on.
    const auto on = [&checks](int i) { return i < checks.size() && checks.at(i) != QLatin1Char('0'); };

    QPixmap picture(192, 60);
    // A new QPixmap has undefined content, so it must be filled before something is painted on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // This square of the symbol pixmap is scaled down to the 30 x 30 target in drawVariant.
    const QRectF source(0, 0, 255, 255);
    PlotSymbol base;
    base.shape = ShapeEllipse;
    base.penWidth = 5;
    base.size = 25;
    base.color = Qt::black;
    using Variation = void (*)(int, int, PlotSymbol &, int, QPainter &, const QRectF &);
    // Ties a variation function to its place. Some coordinates are negative: the part of a picture
    // outside the pixmap is cut off.
    struct Place {
        Variation draw;
        int x;
        int y;
    };
    // Counts the pictures painted, not the checks looked at, so a check that is off does not use
    // up an opaque place.
    int drawn = 0;
    // The first pictures up to the limit are opaque, later ones get alpha 70. With a limit of 3
    // and checks "110110000", places 0, 1 and 3 are opaque and place 4 is faint.
    const auto draw = [&](const Place &place, int opaque) {
        // The variations change their symbol, so each starts from a copy of base. Without it a red
        // colour or a triangle would carry over into the next picture.
        PlotSymbol symbol = base;
        place.draw(place.x, place.y, symbol, drawn < opaque ? 255 : 70, painter, source);
        ++drawn;
    };
    if (key == QLatin1String("NumVar")) {
        // Colour, size and rotation of variables 1 to 3; after three, the pictures are faint.
        // clang-format off
        const Place places[] = {{drawColorVariation, -3, -5},   {drawSizeVariation, -3, 15},
                                {drawRotationVariation, -4, 33}, {drawColorVariation, 12, -5},
                                {drawSizeVariation, 12, 15},    {drawRotationVariation, 11, 33},
                                {drawColorVariation, 27, -5},   {drawSizeVariation, 27, 15},
                                {drawRotationVariation, 26, 33}};
        // clang-format on
        for (int i = 0; i < 9; ++i) {
            // The index selects both the check and the place, so the table must keep the order of
            // the boxes: i = 5 is the rotation of variable 2, drawn at 11, 33.
            if (on(i))
                draw(places[i], 3);
        }
    } else {
        // clang-format off
        const Place places[] = {{drawColorVariation, 0, -5}, {drawShapeVariation, 0, 15},
                                {drawColorVariation, 15, -5}, {drawShapeVariation, 15, 15}};
        // clang-format on
        for (int i = 0; i < 4; ++i) {
            // Here two variations belong to each variable, so i = 2 is the colour of the second
            // one, and pictures after the second are faint.
            if (on(i))
                draw(places[i], 2);
        }
        // Part 2 holds the colour palette and part 3 the shape palette, the order in which doVar
        // writes them.
        drawPalettePreview(48, -5, parsePalette(parts.at(2)), painter, source);
        drawPalettePreview(64, 25, parsePalette(parts.at(3)), painter, source);
    }
    // Painting is ended before the label takes the picture, so that no active painter still holds
    // the pixmap.
    painter.end();
    butLabLabel(index)->setPixmap(picture);
}

// Three buttons share one group for the low, high and mixed colours; their doColor tags carry
// separate keys, so the handler can tell them apart.
QString colorGradientDescriptor()
{
    return QStringLiteral(
        "<icon DateiVorlage>Farbradient einrichten"
        ";$---ButLab;Farbgradient;<vertical>Tiefe Werte<doColor graphGradLo>"
        ";Hohe Werte<doColor graphGradHi>;Mischfarbe (+Shift = keine Farbe)<doColor graphGradMix>"
        ";$---Check;;Basis 0;$---Combo;Farb-Variation (Transformation);keine,Wurzel");
}

// The key in the doTrans tag, graphGradSizvar, is the one doTrans looks up for its title; a
// renamed key here would open that dialog without one.
QString sizeGradientDescriptor()
{
    return QStringLiteral(
        "<icon DateiVorlage>Grössen-Gradient einrichten"
        ";$+++ButLab;Grössen-Gradient;Unter-, Obergrenze<doRange graphGradSiz>"
        ";$---ButLab;Grössen-Variation;Grössen-Variation<doTrans graphGradSizvar>");
}

// Built like the size gradient, with the rotation keys: graphGradRotvar must likewise match the
// title map in doTrans.
QString rotationGradientDescriptor()
{
    return QStringLiteral(
        "<icon DateiVorlage>Dreh-Gradient einrichten"
        ";$+++ButLab;Dreh-Gradient;Unter-, Obergrenze<doRange graphGradRot>"
        ";$---ButLab;Dreh-Variation;Dreh-Variation<doTrans graphGradRotvar>");
}

// Picks the descriptor by the button's argument, which the NumVar dialog sets to color, size or
// rot. Another argument leaves the descriptor empty, and the request is still passed on.
void lomChoice::doGradient(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    ChoiceRequest request;
    if (key == QLatin1String("color"))
        request.descriptor = colorGradientDescriptor();
    else if (key == QLatin1String("size"))
        request.descriptor = sizeGradientDescriptor();
    else if (key == QLatin1String("rot"))
        request.descriptor = rotationGradientDescriptor();
    // The gradients are not kept yet: the display value stays as it is.
    runNestedChoice(request, settings);
}

// Opens the transformation dialog for one gradient, with fixed radio choices and a line for a free
// power that starts at 0.5. The argument affects just the title.
void lomChoice::doTrans(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    static const QMap<QString, QString> titles{
        {QStringLiteral("graphGradColvar"), QStringLiteral("Farbvariation")},
        {QStringLiteral("graphGradSizvar"), QStringLiteral("Grössen-Variation")},
        {QStringLiteral("graphGradRotvar"), QStringLiteral("Dreh-Variation")}};
    ChoiceRequest request;
    request.descriptor = titles.value(butLabEntries[index].arguments[1])
                         + QStringLiteral(";$---Radio;Transformation;Linear;Wurzel;Quadrat"
                                          ";$---Radio;;beliebige Potenz<doEnableLine 1>"
                                          ";$---Line;Potenz;0.5<doRespond 1>");
    // The transformation is not kept yet: the button shows no value.
    runNestedChoice(request, settings);
    butLabLabel(index)->clear();
    // This runs whatever the dialog's outcome was, since its result is not looked at.
    setButLabValue(index, QString());
}

// Edits the symbol stored under the button's key. The nested dialog sees it under the fixed name
// SymbolDialog, so one dialog text serves different keys.
void lomChoice::doSymbol(int index)
{
    if (index < 0 || index >= butLabEntries.size())
        return;
    const QString key = butLabEntries[index].arguments[1];
    // Not const, because it is also the fallback: OK replaces it, and after a cancel the old value
    // goes to the button.
    QString value = keyValue(key);
    const QMap<QString, QString> map =
        keyDefaultMap(QStringLiteral("SymbolDialog"), value, keyValue(key + QLatin1Char('D')));
    ChoiceRequest request;
    // The dialog text comes from the catalogue in settings; without settings the descriptor stays
    // empty.
    if (settings)
        request.descriptor = settings->lookupText(
            TextDialog,
            QStringLiteral("GraphSymbTit,GraphSymbForm,GraphSymbFarbe,GraphSymbReset,GraphSymbEigen,"
                           "GraphSymbLabel"));
    request.valueMap = &map;
    const auto dialog = runNestedChoice(request, settings);
    if (dialog && dialog->resultFlag == ChoiceOk) {
        value = dialog->editValue;
        storeValue(key, value);
    }
    setButLabValue(index, value);
}
