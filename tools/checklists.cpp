// A check run by CTest: finds the Qt lists made from a size, a size and a value or a range of iterators, or filled to a size, which write through a null pointer when their block is refused.
//
// Qt 6.4's QList (QVector, QStringList) checks the block it asks for only where it grows by
// appending or inserting. `QList<T> list(n)`, `QList<T> list(n, value)`, `QList<T>(first, last)`,
// `list.fill(value, n)` and the like write into the block unchecked, so that a command that runs
// out of memory there ends the program instead of being taken back. The program makes such
// lists with filledListOrThrow, rangeListOrThrow, reserveOrThrow and fillOrThrow
// (foundation/checkedlists.h). This check reads the sources token by token (comments, texts
// and preprocessor lines left out) and names
//   - a declaration `List name(args)` whose arguments are expressions, not parameters (a
//     function's declaration has parameters: `QList<int> marks(int end) const`);
//   - a temporary `List(args)` whose arguments are expressions (not a function type such as
//     `std::function<QStringList(const ArtRecord &)>`);
//   - every call `x.fill(value, size)`, which grows a list unchecked. (A QString's or
//     QBitArray's fill with a size checks its block, but cannot be told from a list's by the
//     tokens: fill those after a resize.)
//   - a list of given items, `List{a, b}`, `List name{a, b}` or `List name = {a, b}`, which
//     copies them into its block unchecked (listOrThrow makes it); but for the constants of
//     the headers (`inline const List name{…}`), made before main.
// A QStringList made from one text appends it, which is checked: `QStringList(x)` and
// `QStringList name(x)` pass when x is a text literal or made by QStringLiteral, QString,
// QLatin1String or tr. A list made from another list (`QList<int>(other)`) cannot be told from
// one made from a size by the tokens alone: write `= other` instead. Lists are named by QList,
// QVector, QStringList, QByteArrayList and QVariantList, and by the aliases
// (`using X = QList<…>;`, `typedef QList<…> X;`) the sources define. A list given its size in a
// constructor's initializer list (`: values(n, 0.0)`) is not seen: its member's type is not
// there.
//
//   checklists <root> <folder>...   every .h and .cpp under the folders; exit 1 when any is found
//   checklists --cases <file>       the self-test: the lines marked "// found" in the file must
//                                   be those found, and no other
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sourcetokens.h"

namespace {

namespace fs = std::filesystem;

using sourcetokens::is;
using sourcetokens::Kind;
using sourcetokens::Token;
using sourcetokens::tokenize;

// The index after the bracket that closes the one at `open` ("(" or "<"); brackets of the other
// kinds inside are skipped whole. t.size() when it is not closed.
size_t closing(const std::vector<Token> &t, size_t open)
{
    const std::string opener = t[open].text;
    const std::string closer = opener == "(" ? ")" : opener == "<" ? ">"
                                                 : opener == "{"   ? "}"
                                                                   : "]";
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].kind != Kind::Punct)
            continue;
        const std::string &p = t[i].text;
        if (p == opener) {
            ++depth;
        } else if (p == closer) {
            if (--depth == 0)
                return i + 1;
        } else if (p != "<" && p != ">" && (p == "(" || p == "[" || p == "{")) {
            i = closing(t, i) - 1;
        } else if (opener == "<" && (p == ";" || p == ")" || p == "}")) {
            return t.size();   // a less-than, not a template
        }
    }
    return t.size();
}

// The arguments between the parentheses at `open` and `close - 1`, split at the commas outside
// brackets.
std::vector<std::vector<Token>> argumentsOf(const std::vector<Token> &t, size_t open, size_t close)
{
    std::vector<std::vector<Token>> args(1);
    for (size_t i = open + 1; i + 1 < close; ++i) {
        if (t[i].kind == Kind::Punct && (t[i].text == "(" || t[i].text == "[" || t[i].text == "{" || t[i].text == "<")) {
            const size_t end = std::min(closing(t, i), close - 1);
            if (t[i].text != "<" || end < close - 1) {
                args.back().insert(args.back().end(), t.begin() + long(i), t.begin() + long(end));
                i = end - 1;
                continue;
            }
        }
        if (t[i].kind == Kind::Punct && t[i].text == ",")
            args.emplace_back();
        else
            args.back().push_back(t[i]);
    }
    if (args.size() == 1 && args.front().empty())
        args.clear();
    return args;
}

const std::set<std::string> &typeWords()
{
    static const std::set<std::string> words{"const", "volatile", "unsigned", "signed", "int", "long",
                                             "short", "char", "bool", "float", "double", "void",
                                             "auto", "size_t", "qsizetype", "qint64", "quint64", "qint32",
                                             "quint32", "qreal", "uint", "ulong", "struct", "class",
                                             "typename", "std"};
    return words;
}

// Whether the argument reads as a parameter of a function (`int end`, `const QString &text`,
// `QChar`, `int *count = nullptr`) rather than an expression.
bool isParameter(const std::vector<Token> &arg)
{
    if (arg.empty())
        return false;
    const Token &first = arg.front();
    if (first.kind == Kind::Word && typeWords().count(first.text))
        return true;
    // A type named alone, as in a declaration without parameter names: Qt's, or qualified.
    if (arg.size() == 1)
        return first.kind == Kind::Word && first.text.size() > 1 && first.text[0] == 'Q'
               && std::isupper(static_cast<unsigned char>(first.text[1]));
    // A type and a name, the name maybe given a default.
    size_t end = arg.size();
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i].text == "=") {
            end = i;
            break;
        }
    if (end < 2 || arg[end - 1].kind != Kind::Word)
        return false;
    const Token &before = arg[end - 2];
    return before.kind == Kind::Word || before.text == ">" || before.text == "&" || before.text == "*"
           || before.text == "&&";
}

// Whether the one argument of a QStringList is a text: the list appends it, checked.
bool isText(const std::vector<Token> &arg)
{
    if (arg.empty())
        return false;
    const Token &first = arg.front();
    return first.kind == Kind::Text
           || (first.kind == Kind::Word
               && (first.text == "QStringLiteral" || first.text == "QString" || first.text == "QLatin1String"
                   || first.text == "tr" || first.text == "QObject"));
}

struct Finding {
    int line;
    std::string what;
};

class ListCheck {
public:
    // The aliases of list types that the sources define.
    void collectAliases(const std::vector<Token> &t)
    {
        for (size_t i = 0; i + 3 < t.size(); ++i) {
            if (t[i].text == "using" && t[i + 1].kind == Kind::Word && is(t, i + 2, "=")) {
                const size_t end = typeEnd(t, i + 3);
                if (end > i + 3 && is(t, end, ";"))
                    lists.insert(t[i + 1].text);
            } else if (t[i].text == "typedef") {
                const size_t end = typeEnd(t, i + 1);
                if (end > i + 1 && end + 1 < t.size() && t[end].kind == Kind::Word && is(t, end + 1, ";"))
                    lists.insert(t[end].text);
            }
        }
    }

    std::vector<Finding> check(const std::vector<Token> &t) const
    {
        std::vector<Finding> found;
        for (size_t i = 0; i < t.size(); ++i) {
            if (isFillWithSize(t, i)) {
                found.push_back({t[i].line, spell(t, t[i - 2].kind == Kind::Word ? i - 2 : i - 1, closing(t, i + 1))});
                continue;
            }
            const size_t end = typeEnd(t, i);
            if (end == i)
                continue;
            // Not a member or a name inside another scope (`x.QList`, `QList<int>::iterator`).
            if (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->"))
                continue;
            // A constant of a header, made before main (`inline const QStringList Codes{…}`).
            if ((i > 0 && t[i - 1].text == "inline") || (i > 1 && t[i - 1].text == "const" && t[i - 2].text == "inline"))
                continue;
            if (end < t.size() && (t[end].text == "::" || t[end].text == "<"))
                continue;
            const bool stringList = t[i].text != "QList" && t[i].text != "QVector";
            if (is(t, end, "(")) {
                // A temporary, or a function type.
                const size_t close = closing(t, end);
                const auto args = argumentsOf(t, end, close);
                if (!args.empty() && !isParameter(args.front()) && !(stringList && args.size() == 1 && isText(args.front())))
                    found.push_back({t[i].line, spell(t, i, close)});
            } else if (is(t, end, "{") && !(i > 0 && (t[i - 1].text == "public" || t[i - 1].text == ":"))) {
                // A temporary of given items (not a base class's list).
                const size_t close = closing(t, end);
                if (close > end + 2)
                    found.push_back({t[i].line, spell(t, i, close)});
            } else if (end + 2 < t.size() && t[end].kind == Kind::Word
                       && (is(t, end + 1, "{") || (is(t, end + 1, "=") && is(t, end + 2, "{")))) {
                // A variable of given items.
                const size_t open = is(t, end + 1, "{") ? end + 1 : end + 2;
                const size_t close = closing(t, open);
                if (close > open + 2)
                    found.push_back({t[i].line, spell(t, i, close)});
            } else if (end + 1 < t.size() && t[end].kind == Kind::Word && is(t, end + 1, "(")) {
                // A variable made from arguments, or a function's declaration.
                const size_t close = closing(t, end + 1);
                const auto args = argumentsOf(t, end + 1, close);
                if (!args.empty() && !isParameter(args.front()) && !(stringList && args.size() == 1 && isText(args.front())))
                    found.push_back({t[i].line, spell(t, i, close)});
            }
        }
        return found;
    }

private:
    // Whether `fill(value, size)` is called on an object at i.
    static bool isFillWithSize(const std::vector<Token> &t, size_t i)
    {
        if (t[i].text != "fill" || i == 0 || (t[i - 1].text != "." && t[i - 1].text != "->") || !is(t, i + 1, "("))
            return false;
        return argumentsOf(t, i + 1, closing(t, i + 1)).size() == 2;
    }

    // The index after the list type that starts at i (its template arguments included); i when
    // none starts there.
    size_t typeEnd(const std::vector<Token> &t, size_t i) const
    {
        if (t[i].kind != Kind::Word)
            return i;
        if ((t[i].text == "QList" || t[i].text == "QVector") && is(t, i + 1, "<")) {
            const size_t end = closing(t, i + 1);
            return end < t.size() ? end : i;
        }
        return lists.count(t[i].text) ? i + 1 : i;
    }

    static std::string spell(const std::vector<Token> &t, size_t from, size_t to)
    {
        std::string text;
        for (size_t k = from; k < to && k < t.size(); ++k) {
            const bool word = t[k].kind != Kind::Punct;
            if (!text.empty() && word && (std::isalnum(static_cast<unsigned char>(text.back())) || t[k - 1].text == ">"))
                text += ' ';
            text += t[k].text;
            if (t[k].text == ",")
                text += ' ';
        }
        return text.size() > 100 ? text.substr(0, 97) + "..." : text;
    }

    std::set<std::string> lists{"QStringList", "QByteArrayList", "QVariantList"};
};

const char *const Advice = "a Qt list made from a size, a value, a range or given items, or filled to a size, writes "
                           "through a null pointer when memory is short: make it with filledListOrThrow, "
                           "rangeListOrThrow, listOrThrow, reserveOrThrow or fillOrThrow (foundation/checkedlists.h)";

int checkFolders(const fs::path &root, const std::vector<std::string> &folders)
{
    const std::vector<fs::path> files = sourcetokens::sourceFiles(root, folders);
    std::vector<std::vector<Token>> tokens;
    ListCheck check;
    for (const fs::path &file : files) {
        tokens.push_back(tokenize(sourcetokens::readFile(file)));
        check.collectAliases(tokens.back());
    }
    int count = 0;
    for (size_t f = 0; f < files.size(); ++f)
        for (const Finding &finding : check.check(tokens[f])) {
            std::cout << fs::relative(files[f], root).string() << ':' << finding.line << ": " << finding.what << '\n';
            ++count;
        }
    if (count > 0) {
        std::cout << count << " unchecked: " << Advice << '\n';
        return 1;
    }
    std::cout << "The lists of " << files.size() << " files are made checked\n";
    return 0;
}

// The self-test: the lines of `file` that end in "// found" are those the check names.
int checkCases(const fs::path &file)
{
    const std::string text = sourcetokens::readFile(file);
    const std::set<int> marked = sourcetokens::markedLines(text, "// found");
    const std::vector<Token> tokens = tokenize(text);
    ListCheck check;
    check.collectAliases(tokens);
    std::set<int> found;
    for (const Finding &finding : check.check(tokens))
        found.insert(finding.line);
    return sourcetokens::compareCases(file.string(), marked, found, "no list is made from a size there");
}

}   // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--cases")
        return checkCases(args[1]);
    if (args.size() < 2) {
        std::cerr << "usage: checklists <root> <folder>... | checklists --cases <file>\n";
        return 2;
    }
    return checkFolders(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
}
