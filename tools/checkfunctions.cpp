// A check run by CTest: names every function whose body runs over 80 lines, counted from the function's first line to its closing brace.
//
// The check reads the sources token by token (comments, texts and preprocessor lines left out,
// tools/sourcetokens.h) and follows the braces. Outside a function, a brace opens
//   - a namespace, class, struct, union, enum or extern block, inside which functions are
//     looked for again;
//   - an initializer (after "=", or a member's in a constructor's initializer list, or a
//     variable's `Type name{…}`), which is skipped whole;
//   - else, when the declaration before it has parentheses, a function's body (a TEST(…) of
//     GoogleTest as well). Its lines run from the first token of its declaration (its template
//     line, its return type) to the closing brace; lambdas and local classes inside count as
//     part of it.
//
//   checkfunctions <root> <folder>...     every .h and .cpp under the folders; exit 1 when a
//                                         function is over 80 lines
//   checkfunctions --cases <file> <limit> the self-test: the lines marked "// long" in the file
//                                         must be the first lines of the functions over <limit>
//                                         lines, and no others
#include <algorithm>
#include <cctype>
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

using sourcetokens::Kind;
using sourcetokens::Token;

struct LongFunction {
    int firstLine;
    int lines;
    std::string name;
};

// What the tokens since the last ";", "{" or "}" outside a function declare.
struct Head {
    size_t first = 0;   // index of its first token
    bool started = false;
    bool parens = false;   // has parentheses outside any bracket
    bool equals = false;   // has "=" outside any bracket, not in an operator's name
    bool operatorName = false;
    bool initializerColon = false;   // a constructor's ":" after its parentheses
    bool typeBlock = false;          // namespace, class, struct, union, enum, extern
};

bool isAllCaps(const std::string &word)
{
    return std::any_of(word.begin(), word.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); })
           && std::none_of(word.begin(), word.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

class FunctionCheck {
public:
    FunctionCheck(const std::vector<Token> &tokens, int maxLines) : t(tokens), limit(maxLines) {}

    std::vector<LongFunction> run()
    {
        for (i = 0; i < t.size(); ++i)
            step();
        return found;
    }

private:
    void step()
    {
        const Token &token = t[i];
        if (!head.started) {
            head = Head{};
            head.first = i;
            head.started = true;
        }
        if (token.kind == Kind::Word) {
            word(token.text);
            return;
        }
        const std::string &p = token.text;
        if (p == "(") {
            afterParentheses(skipBalanced(i, "(", ")"));
        } else if (p == "<" && i > 0 && t[i - 1].text == "template") {
            i = skipBalanced(i, "<", ">");
        } else if (p == ";" || p == "}") {
            head.started = false;   // a declaration ended, or a namespace or class block closed
        } else if (p == "=") {
            head.equals = head.equals || !head.operatorName;
        } else if (p == ":" && i > 0 && t[i - 1].text == ")") {
            head.initializerColon = true;
        } else if (p == "{") {
            openBrace();
        }
    }

    void word(const std::string &w)
    {
        static const std::set<std::string> blocks{"namespace", "class", "struct", "union", "enum", "extern"};
        static const std::set<std::string> access{"public", "private", "protected", "signals", "slots", "Q_SLOTS", "Q_SIGNALS"};
        if (blocks.count(w) && !head.parens)
            head.typeBlock = true;
        else if (w == "operator")
            head.operatorName = true;
        else if (access.count(w) && sourcetokens::is(t, i + 1, ":"))
            head.started = false, ++i;   // `public:` and the like start no declaration
        else if (access.count(w) && sourcetokens::is(t, i + 2, ":"))
            head.started = false, i += 2;   // `public slots:`
    }

    // The parentheses closed before `close`. A macro called on a line of its own without a
    // semicolon (`Q_DECLARE_METATYPE(X)`) ends its declaration there.
    void afterParentheses(size_t close)
    {
        head.parens = true;
        const Token &start = t[head.first];
        const bool macroLine = close + 1 < t.size() && head.first + 1 < t.size() && t[head.first + 1].text == "("
                               && start.kind == Kind::Word && isAllCaps(start.text) && t[close + 1].line > t[close].line
                               && t[close + 1].kind == Kind::Word;
        i = close;
        if (macroLine)
            head.started = false;
    }

    void openBrace()
    {
        const Token &before = t[i > 0 ? i - 1 : 0];
        const bool memberInitializer = head.initializerColon && (before.kind == Kind::Word || before.text == ">");
        if (head.typeBlock) {
            head.started = false;   // functions are looked for inside
        } else if (memberInitializer || head.equals || !head.parens) {
            i = skipBalanced(i, "{", "}");   // an initializer: the declaration goes on
        } else {
            const size_t close = skipBalanced(i, "{", "}");
            measure(close);
            i = close;
            head.started = false;
        }
    }

    void measure(size_t close)
    {
        const int first = t[head.first].line;
        const int last = close < t.size() ? t[close].line : t.back().line;
        if (last - first + 1 > limit)
            found.push_back({first, last - first + 1, spell(head.first, i)});
    }

    // The index of the bracket that closes the one at `open`; the last token when none does.
    size_t skipBalanced(size_t open, const char *opener, const char *closer) const
    {
        int depth = 0;
        for (size_t k = open; k < t.size(); ++k) {
            if (t[k].kind != Kind::Punct)
                continue;
            if (t[k].text == opener)
                ++depth;
            else if (t[k].text == closer && --depth == 0)
                return k;
        }
        return t.size() - 1;
    }

    std::string spell(size_t from, size_t to) const
    {
        std::string text;
        for (size_t k = from; k < to; ++k) {
            const bool word = t[k].kind != Kind::Punct;
            if (!text.empty() && word && std::isalnum(static_cast<unsigned char>(text.back())))
                text += ' ';
            text += t[k].text;
            if (t[k].text == ",")
                text += ' ';
        }
        return text.size() > 100 ? text.substr(0, 97) + "..." : text;
    }

    const std::vector<Token> &t;
    const int limit;
    size_t i = 0;
    Head head;
    std::vector<LongFunction> found;
};

const int MaxLines = 80;

int checkFolders(const fs::path &root, const std::vector<std::string> &folders)
{
    const std::vector<fs::path> files = sourcetokens::sourceFiles(root, folders);
    int count = 0;
    for (const fs::path &file : files)
        for (const LongFunction &f : FunctionCheck(sourcetokens::tokenize(sourcetokens::readFile(file)), MaxLines).run()) {
            std::cout << fs::relative(file, root).string() << ':' << f.firstLine << ": " << f.lines << " lines: " << f.name
                      << '\n';
            ++count;
        }
    if (count > 0) {
        std::cout << count << " functions over " << MaxLines << " lines: split each into named steps\n";
        return 1;
    }
    std::cout << "The functions of " << files.size() << " files are " << MaxLines << " lines or shorter\n";
    return 0;
}

// The self-test: the lines of `file` that end in "// long" are the first lines of the functions
// the check names.
int checkCases(const fs::path &file, int limit)
{
    const std::string text = sourcetokens::readFile(file);
    const std::set<int> marked = sourcetokens::markedLines(text, "// long");
    std::set<int> found;
    for (const LongFunction &f : FunctionCheck(sourcetokens::tokenize(text), limit).run())
        found.insert(f.firstLine);
    return sourcetokens::compareCases(file.string(), marked, found, "no function over " + std::to_string(limit) + " lines starts there");
}

}   // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--cases")
        return checkCases(args[1], std::stoi(args[2]));
    if (args.size() < 2) {
        std::cerr << "usage: checkfunctions <root> <folder>... | checkfunctions --cases <file> <limit>\n";
        return 2;
    }
    return checkFolders(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
}
