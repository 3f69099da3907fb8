// The small question dialogs: taxa to mark, replace, formula, insert and delete text.
#include "smalldialogs.h"

#include <memory>

#include "lomartdbmodel.h"
#include "lomchoice.h"
#include "lomsel.h"
#include "textfunctions.h"

namespace {

// Runs the descriptor modally; nullptr when no dialog was made. The dialog is freed with
// the returned pointer once its answers have been read.
std::unique_ptr<lomChoice> runChoice(const ChoiceRequest &request, QWidget *parent = nullptr)
{
    return std::unique_ptr<lomChoice>(
        openChoice(request, nullptr, nullptr, nullptr, nullptr, parent, true));
}

// The text without trailing and then leading blanks.
QString trimBlanks(const QString &text)
{
    return trimLeadingBlanks(chopTrailing(text, QLatin1Char(' ')));
}

// The texts of the two lines of the descriptor's dialog after OK; empty otherwise.
QStringList twoLines(const QString &descriptor)
{
    ChoiceRequest request;
    request.descriptor = descriptor;
    const auto dialog = runChoice(request);
    // Callers index entries 0 and 1 unchecked, so a shorter list counts as cancelled.
    if (!dialog || dialog->resultFlag != ChoiceOk || dialog->lineTexts.size() < 2)
        return QStringList();
    return dialog->lineTexts;
}

}   // namespace

// Turns the dialog's selection flags back into names by position. A cancelled dialog and an OK
// with nothing selected both give an empty list.
QStringList chooseTaxaToMark(int kind, const QStringList &names, QWidget *parent)
{
    ChoiceRequest request;
    request.descriptor = kind == lomArtDbModel::RankGenus
                             // clang-format off
        ? QStringLiteral("Bestimmte Gattungen markieren;$---List;Gattungen wählen;<multi><noselect>")
        : QStringLiteral("Bestimmte Familien markieren;$---List;Familien wählen;<multi><noselect>");
    // clang-format on
    const LomSel nothing;
    // The request holds only the addresses of the list and of the empty preselection, so both must
    // live until the dialog has run.
    request.itemLists[0] = &names;
    request.preselections[0] = &nothing;
    QStringList chosen;
    const auto dialog = runChoice(request, parent);
    if (!dialog || dialog->resultFlag != ChoiceOk)
        return chosen;
    // The part before the first comma holds one character per name, "0" meaning not selected: with
    // four names, "0101" picks the second and the fourth.
    const QString flags = dialog->listSelection.section(QLatin1Char(','), 0, 0);
    // Bounded by both lengths, so a flag string shorter than the list leaves the remaining names
    // unselected.
    for (int i = 0; i < names.size() && i < flags.size(); ++i) {
        if (flags[i] != QLatin1Char('0'))
            chosen << names[i];
    }
    return chosen;
}

// Maps the way the dialog was closed to a ReplaceCode; the check box is read separately from that
// code.
ReplaceAnswer confirmReplace(const QString &found, const QString &replacement, bool replaceAll)
{
    ChoiceRequest request;
    request.descriptor = QStringLiteral("Ersetzen?<okText Nein>;$---Label;;<alignLeft>") + found
                         + QStringLiteral("\nersetzen mit\n\n") + replacement
                         + QStringLiteral(";$---Button;;Ja, ersetzen<doQuit Yes>;$+++Check;;Alle ersetzen")
                         + (replaceAll ? QStringLiteral("<setChecked>") : QString());
    // Starts as cancelled with the caller's preset, which is the complete answer when no dialog
    // was made.
    ReplaceAnswer answer{ReplaceCancelled, replaceAll};
    const auto dialog = runChoice(request);
    if (!dialog)
        return answer;
    // OK is the dialog's "Nein"; its quit button replaces.
    answer.code = dialog->resultFlag == ChoiceOk     ? ReplaceNo
                  : dialog->resultFlag == ChoiceQuit ? ReplaceYes
                                                     : ReplaceCancelled;
    // The descriptor has a single check box, so its state is the first character; an empty string
    // keeps the preset.
    if (!dialog->checkString.isEmpty())
        answer.replaceAll = dialog->checkString[0] != QLatin1Char('0');
    return answer;
}

// The formula is the preset of the dialog's only text line, and the button rows below it offer
// pieces to enter. A formula emptied and confirmed with OK returns empty, just as cancelling does.
QString editFormula(const QString &formula)
{
    ChoiceRequest request;
    // Bare commas separate the buttons of a row, so a comma wanted in a caption or function is
    // written <comma>. Each colour string has one letter per button of its row: "gggyo" goes with
    // 7, 8, 9, / and √x. Keep the two in step when adding or removing a button.
    request.descriptor =
        QStringLiteral("<icon ExterneFunktionen>Formeleditor;$---Line;Formel;") + formula
        + QStringLiteral(";$---ButArray;;<small><color yyyyy>x,(,<comma>,),π<func 3.141593>"
                         ";<small><color gggyo>7,8,9,/,√x<func sqrt()>"
                         ";<small><color gggyo>4,5,6,*,x²<func sqare()>"
                         ";<small><color gggyo>1,2,3,+,1/x<func inv()>"
                         ";<small><color ggoyo>0,.,%,-,^")
        + QStringLiteral(";$---ButArray;;<small><color bbbbb>>,<,>=,<=,==;<color bbbb><small>and,or,xor,not")
        + QStringLiteral(";$+++ButArray;;<color yyyy>←<func BACK>,del<func DEL>,undo<func UNDO>,redo<func REDO>")
        + QStringLiteral(";$---ButArray;;<color oooo>sqrt(),ln(),log2(),log10()"
                         ";<color oooo>sqare(),exp(),exp2(),exp10()"
                         ";<color rrrr>deg(),sin(),cos(),tan()"
                         ";<color rrrr>rad(),asin(),acos(),atan()"
                         ";<color oooo>abs(),sign(),pa(),inv()")
        + QStringLiteral(";$---ButArray;;<color ooo>round()<setTip auf ganze Zahl runden>"
                         ",floor()<setTip abrunden>,ceil()<setTip aufrunden>"
                         ";<color oo>roundTo(x<comma>n)<func roundTo(<comma>)><setTip x auf n Stellen runden>"
                         ",replace(<comma>)");
    const auto dialog = runChoice(request);
    if (!dialog || dialog->resultFlag != ChoiceOk || dialog->lineTexts.isEmpty())
        return QString();
    return dialog->lineTexts.first();
}

// After OK the result holds at least the TAB, even if both lines were left blank, so an empty
// string means that nothing was confirmed.
QString askInsertText()
{
    const QStringList lines = twoLines(QStringLiteral("Text einfügen;$---Line;Einzufügender Text;"
                                                      ";$---Line;Position(-1 = Ende);0"));
    // The dialog asks for the text first, but the result puts the position first. Only the
    // position is trimmed, since blanks around the text belong to what is inserted: text " ab" at
    // position "3 " gives "3", TAB, " ab".
    return lines.isEmpty() ? QString() : trimBlanks(lines[1]) + QLatin1Char('\t') + lines[0];
}

QString askDeleteText()
{
    const QStringList lines = twoLines(QStringLiteral(
        "Text herauslöschen;$---Line;Löschen ab Position (-1 = vom Ende her);0"
        ";$---Line;Anzahl Zeichen;1"));
    // Here the lines are already in result order, and both are trimmed: " 5" and "2 " give "5",
    // TAB, "2". Neither is checked to be a number, so that is left to the caller.
    return lines.isEmpty() ? QString()
                           : trimBlanks(lines[0]) + QLatin1Char('\t') + trimBlanks(lines[1]);
}
