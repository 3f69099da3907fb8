// The option dialogs of the edit commands: delete, paste, cell contents, inserting and removing cells, rows and columns.
#include "lommenuactions.h"

#include "lombufinterface.h"
#include "lommenuactions_run.h"

namespace {

EditRequest makeRequest(int op, int what, int mode, bool transpose = false)
{
    EditRequest request;
    request.op = op;
    request.what = what;
    request.mode = mode;
    request.transpose = transpose;
    return request;
}

const EditRequest cancelled = makeRequest(0, 6, 24);

} // namespace

EditRequest lomMenuActions::deleteMenuRequest(int radio)
{
    static const int table[][2] = {{16, 24}, {21, 24}, {16, 25}, {21, 25},
                                   {19, 32}, {19, 33}, {19, 36}, {19, 37}};
    if (radio < 0 || radio > 7)
        return makeRequest(4, 19, 24);
    return makeRequest(4, table[radio][0], table[radio][1]);
}

EditRequest lomMenuActions::pasteMenuRequest(int clipKind, int radio)
{
    struct Choice {
        int what;
        int mode;
        bool transpose;
    };
    static const Choice rows[] = {{8, 25, false}, {8, 25, true}, {8, 28, false}, {8, 29, false}, {8, 37, true}};
    static const Choice columns[] = {{10, 25, false}, {10, 25, true}, {10, 28, false}, {10, 29, false},
                                     {10, 36, true}};
    static const Choice foreign[] = {{12, 25, false}, {12, 25, true}, {12, 36, false}, {12, 37, false}};
    static const Choice cells[] = {{12, 25, false}, {12, 25, true}, {12, 34, false}, {12, 35, false},
                                   {12, 36, false}, {12, 36, true}, {12, 37, false}, {12, 37, true}};
    static const Choice nothing[] = {{6, 24, false}, {6, 24, false}};
    const Choice *first = nullptr;
    int width = 0;
    int what = 6;
    switch (clipKind) {
    case 6: first = nothing; width = 2; what = 6; break;
    case 9: first = rows; width = 5; what = 8; break;
    case 10: first = columns; width = 5; what = 10; break;
    case 13: first = foreign; width = 4; what = 12; break;
    case 14: first = cells; width = 8; what = 12; break;
    default: return cancelled;
    }
    if (radio < 0)
        return makeRequest(1, what, 24);
    if (radio < width)
        return makeRequest(1, first[radio].what, first[radio].mode, first[radio].transpose);
    const int empty = radio - width;
    return makeRequest(1, 13, empty <= 3 ? 34 + empty : 24);
}

EditRequest lomMenuActions::rowColumnRequest(bool columns, int radio)
{
    const int insertWhat = columns ? 11 : 9;
    if (radio < 0)
        return makeRequest(1, insertWhat, 24);
    if (radio <= 3)
        return makeRequest(1, insertWhat, 28 + radio);
    switch (radio) {
    case 4: return makeRequest(4, columns ? 18 : 17, 24);
    case 5: return makeRequest(4, 20, 24);
    case 6: return makeRequest(4, 21, 24);
    default: return makeRequest(4, 6, 24);
    }
}

EditRequest lomMenuActions::dlgBearbLoeschenMenu(lomSettings *settings, QWidget *parent)
{
    const int radio = runRadioDialog(
        QStringLiteral("BearbLoeschenMenuTit,BearbLoeschenMenuZlSp,BearbLoeschenMenuFelder"), settings, parent);
    return radio == -2 ? cancelled : deleteMenuRequest(radio);
}

EditRequest lomMenuActions::dlgBearbEinfuegenMenu(LomBufInterface *buf, lomSettings *settings, QWidget *parent)
{
    // The origin is read once, when the dialog opens.
    const int kind = buf->clipKind;
    QString firstKeys;
    switch (kind) {
    case 6: firstKeys = QStringLiteral("BearbEinfuegenMenuNichtsUeber"); break;
    case 9: firstKeys = QStringLiteral("BearbEinfuegenMenuZlUeber,BearbEinfuegenMenuZl"); break;
    case 10: firstKeys = QStringLiteral("BearbEinfuegenMenuSpUeber,BearbEinfuegenMenuSp"); break;
    case 13: firstKeys = QStringLiteral("BearbEinfuegenMenuFremdUeber,BearbEinfuegenMenuFremd"); break;
    case 14: firstKeys = QStringLiteral("BearbEinfuegenMenuFldUeber,BearbEinfuegenMenuFld"); break;
    default: return cancelled;
    }
    const int radio =
        runRadioDialog(firstKeys + QStringLiteral(",BearbEinfuegenMenuLeer"), settings, parent);
    return radio == -2 ? cancelled : pasteMenuRequest(kind, radio);
}

EditRequest lomMenuActions::dlgBearbFeldinhalte(lomSettings *settings, QWidget *parent)
{
    const int radio = runRadioDialog(
        QStringLiteral("BearbFeldinhalteTit,BearbFeldinhalteText,BearbFeldinhalteBuch,BearbFeldinhalteSys"),
        settings, parent);
    if (radio == -2)
        return cancelled;
    return makeRequest(5, 14, radio >= 0 && radio <= 9 ? 38 + radio : 24);
}

EditRequest lomMenuActions::dlgBearbFelderHinzu(lomSettings *settings, QWidget *parent)
{
    const int radio =
        runRadioDialog(QStringLiteral("BearbFelderHinzuTit,BearbFelderHinzuRadio"), settings, parent);
    if (radio == -2)
        return cancelled;
    return makeRequest(1, 13, radio >= 0 && radio <= 3 ? 34 + radio : 24);
}

EditRequest lomMenuActions::dlgBearbFelderEntf(lomSettings *settings, QWidget *parent)
{
    static const int modes[] = {25, 32, 33, 36, 37};
    const int radio = runRadioDialog(
        QStringLiteral("BearbFelderEntfTit,BearbFelderEntfInhalt,BearbFelderEntfRadio"), settings, parent);
    if (radio == -2)
        return cancelled;
    return makeRequest(4, 19, radio >= 0 && radio <= 4 ? modes[radio] : 24);
}

EditRequest lomMenuActions::dlgZlHinzuWeg(lomSettings *settings, QWidget *parent)
{
    const int radio =
        runRadioDialog(QStringLiteral("ZlHinzuWegTit,ZlHinzuWegIns,ZlHinzuWegDel"), settings, parent);
    return radio == -2 ? cancelled : rowColumnRequest(false, radio);
}

EditRequest lomMenuActions::dlgSpHinzuWeg(lomSettings *settings, QWidget *parent)
{
    const int radio =
        runRadioDialog(QStringLiteral("SpHinzuWegTit,SpHinzuWegIns,SpHinzuWegDel"), settings, parent);
    return radio == -2 ? cancelled : rowColumnRequest(true, radio);
}
