// The function selection tree: groups and entries from position codes, preselection and answers.
#include <memory>

#include <QPushButton>
#include <QTreeWidget>

#include "lomtree.h"
#include "scriptedseam.h"

namespace {

// A level-1 row: group caption, entry caption and function name (captions keep two
// leading characters that the tree drops).
TreeCatalogueRow row(const QString &code, const QString &group, const QString &entry,
                     const QString &name)
{
    return {code, {QStringLiteral("1 ") + group, QStringLiteral("2 ") + entry, name}};
}

// Each item as "caption|second column", children indented by two blanks.
QStringList outline(QTreeWidget *tree)
{
    QStringList out;
    // The lambda calls itself for the children, so it needs a declared type: with auto, its name
    // could not be used inside its own initialiser. An item is written before its children, which
    // gives the order seen on the screen.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        // A group has no text in the second column, so its line ends with the bar, as in "Tests|";
        // an entry below it gives "  t-Test|2   tt".
        out << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char('|') + item->text(1);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

// Opens the tree without running it modally, so the call returns at once and the test works on the
// open window. The tree goes on writing its answer into `request` when its buttons are clicked, so
// the request has to outlive the returned tree; each test declares it first for that reason.
std::unique_ptr<lomTree> build(TreeRequest &request)
{
    return std::unique_ptr<lomTree>(openTree(&request, nullptr, false));
}

// One group G with the entries "0   Alpha" and "1   Beta".
const QList<TreeCatalogueRow> &oneGroup()
{
    // Static because the requests store the address of this list: a local list would be gone when
    // the tree reads it.
    static const QList<TreeCatalogueRow> rows{row("1000", "G", "a", "Alpha"),
                                              row("1000", "G", "b", "Beta")};
    return rows;
}

}   // namespace

// The number before each function name counts the entries through the whole catalogue and does not
// start again in each group: the first entry under "Tests" is 2, after 0 and 1 under "Ordination".
// Comparing the complete outline also catches items too many, which single lookups would miss.
TEST(FunctionTree, GroupsAndEntriesFromCodes)
{
    struct Case {
        const char *name;
        QList<TreeCatalogueRow> rows;
        QStringList outline;
    };
    // The non-zero digits of a code tell how many group captions come before the entry caption.
    // "1000" has one group and "1100" has two. In the last case "1100" puts "Unter" below the
    // "Haupt" that "1000" has already opened, and "2000" goes back to the top level with "Zwei".
    const Case cases[] = {
        {"two groups of two",
         {row("1000", "Ordination", "PCA", "pca"), row("1000", "Ordination", "CA", "ca"),
          row("2000", "Tests", "t-Test", "tt"), row("2000", "Tests", "U-Test", "ut")},
         {"Ordination|", "  PCA|0   pca", "  CA|1   ca", "Tests|", "  t-Test|2   tt",
          "  U-Test|3   ut"}},
        {"a lone code shows its group and its entry",
         {row("1000", "A", "a1", "f1"), row("1000", "A", "a2", "f2"), row("2000", "B", "b", "g"),
          row("3000", "C", "c1", "h1"), row("3000", "C", "c2", "h2")},
         {"A|", "  a1|0   f1", "  a2|1   f2", "B|", "  b|2   g", "C|", "  c1|3   h1", "  c2|4   h2"}},
        {"the last row opening a group keeps its entry",
         {row("1000", "A", "a1", "f1"), row("1000", "A", "a2", "f2"), row("9000", "Eigene", "mein", "my.fun")},
         {"A|", "  a1|0   f1", "  a2|1   f2", "Eigene|", "  mein|2   my.fun"}},
        {"a single row",
         {row("1000", "A", "a", "f")},
         {"A|", "  a|0   f"}},
        {"empty codes are skipped",
         {row("", "X", "x", "x"), row("", "Y", "y", "y")},
         {}},
        {"second level under the first",
         {{"1100", {"1 Haupt", "1 Unter", "2 e1", "f1"}},
          {"1100", {"1 Haupt", "1 Unter", "2 e2", "f2"}}},
         {"Haupt|", "  Unter|", "    e1|0   f1", "    e2|1   f2"}},
        {"a subgroup opened after an entry of its parent level",
         {{"1000", {"1 Haupt", "2 e1", "f1"}},
          {"1100", {"1 Haupt", "1 Unter", "2 e2", "f2"}},
          {"2000", {"1 Zwei", "2 e3", "f3"}}},
         {"Haupt|", "  e1|0   f1", "  Unter|", "    e2|1   f2", "Zwei|", "  e3|2   f3"}},
    };
    for (const Case &c : cases) {
        TreeRequest request;
        request.catalogue = &c.rows;
        const auto tree = build(request);
        EXPECT_EQ(outline(tree->tree()), c.outline) << c.name;
        // The state stays 1 while nothing has been chosen; choosing an entry sets it to 0.
        EXPECT_EQ(request.state, 1);
        EXPECT_EQ(tree->windowTitle(), QStringLiteral("LOMARIX"));
    }
}

// The name to preselect has the form of the second column, with number, three blanks and function
// name. The match ignores case, and the current item keeps the spelling of the catalogue.
TEST(FunctionTree, ChosenNameIsCurrentInAnyCase)
{
    TreeRequest request;
    request.catalogue = &oneGroup();
    request.chosenName = QStringLiteral("1   BETA");
    const auto tree = build(request);
    ASSERT_NE(tree->tree()->currentItem(), nullptr);
    EXPECT_EQ(tree->tree()->currentItem()->text(1), QStringLiteral("1   Beta"));
}

TEST(FunctionTree, OkOnAGroupExpandsItOnAnEntryChooses)
{
    TreeRequest request;
    request.catalogue = &oneGroup();
    // This name fits no entry, so finding it unchanged after OK on the group shows that the group
    // was not taken as an answer.
    request.chosenName = QStringLiteral("vorher");
    const auto tree = build(request);
    QTreeWidgetItem *group = tree->tree()->topLevelItem(0);
    tree->tree()->setCurrentItem(group);
    tree->okButton()->click();
    EXPECT_TRUE(group->isExpanded());
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(request.state, 1);
    EXPECT_EQ(request.chosenName, QStringLiteral("vorher"));

    // The second child is "Beta". The answer is the text of the second column with its number in
    // front, not the bare function name.
    tree->tree()->setCurrentItem(group->child(1));
    tree->okButton()->click();
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(request.state, 0);
    EXPECT_EQ(request.chosenName, QStringLiteral("1   Beta"));
}

// The only row has an empty code, so the tree has no item that could be current. OK then leaves
// the window open, while Cancel closes it; both leave state 1 and the old name, so a caller must
// look at the state to know whether the name is a new choice.
TEST(FunctionTree, EmptyTreeKeepsTheAnswerOnOkAndCancel)
{
    const QList<TreeCatalogueRow> rows{row("", "X", "x", "x")};
    TreeRequest request;
    request.catalogue = &rows;
    request.chosenName = QStringLiteral("alt");
    const auto tree = build(request);
    tree->okButton()->click();
    EXPECT_TRUE(tree->isVisible());
    tree->cancelButton()->click();
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(request.state, 1);
    EXPECT_EQ(request.chosenName, QStringLiteral("alt"));
}

TEST(FunctionTree, ModalRunAnswersByDoubleClick)
{
    TreeRequest request;
    request.catalogue = &oneGroup();
    ScriptedSeam seam;
    // The answer must be queued before openTree() is called, because with `true` that call runs
    // the dialog and returns after it has closed.
    seam.answerDialog([](QDialog &dialog) {
        auto &tree = static_cast<lomTree &>(dialog);
        QTreeWidgetItem *group = tree.tree()->topLevelItem(0);
        tree.tree()->setCurrentItem(group);
        tree.onDoubleClick();   // a group: nothing
        tree.tree()->setCurrentItem(group->child(0));
        tree.onDoubleClick();
        return dialog.result();
    });
    // The tree is still handed back after a modal run, and the caller owns it; its result can be
    // read here although the window is closed.
    std::unique_ptr<lomTree> tree(openTree(&request, nullptr, true));
    EXPECT_EQ(request.state, 0);
    EXPECT_EQ(request.chosenName, QStringLiteral("0   Alpha"));
    EXPECT_EQ(tree->result(), int(QDialog::Accepted));
}
