// The tokens of C++ source for the checks run by CTest: words, numbers, texts and punctuation, without comments and preprocessor lines.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sourcetokens {

enum class Kind {
    Word,
    Number,
    Text,
    Punct
};

struct Token {
    Kind kind;
    std::string text;
    int line;
};

// Reads source text once from the front; each step takes one kind of token or skips what is not
// one, and counts the lines it passes.
class Lexer {
public:
    explicit Lexer(const std::string &source) : s(source), n(source.size()) {}

    std::vector<Token> run()
    {
        while (i < n) {
            const char c = s[i];
            if (c == '\n') {
                ++line;
                ++i;
                lineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (lineStart && c == '#') {
                skipPreprocessorLine();
            } else {
                lineStart = false;
                if (!skipComment())
                    takeToken();
            }
        }
        return std::move(tokens);
    }

private:
    void skipTo(size_t end)
    {
        for (; i < end && i < n; ++i)
            line += s[i] == '\n';
    }

    bool next(size_t at, char c) const { return at < n && s[at] == c; }

    // A preprocessor line, with its continuations.
    void skipPreprocessorLine()
    {
        while (i < n && s[i] != '\n') {
            if (s[i] == '\\' && next(i + 1, '\n')) {
                ++line;
                ++i;
            }
            ++i;
        }
    }

    bool skipComment()
    {
        if (s[i] != '/' || i + 1 >= n)
            return false;
        if (s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            return true;
        }
        if (s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            skipTo(end == std::string::npos ? n : end + 2);
            return true;
        }
        return false;
    }

    void takeToken()
    {
        const char c = s[i];
        const bool digitAfterDot = c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1]));
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
            takeWord();
        else if (std::isdigit(static_cast<unsigned char>(c)) || digitAfterDot)
            takeNumber();
        else if (c == '"' || c == '\'')
            takeQuoted(c);
        else
            takePunct();
    }

    void takeWord()
    {
        const int startLine = line;
        size_t j = i;
        while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
            ++j;
        const std::string word = s.substr(i, j - i);
        const bool rawPrefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
        if (rawPrefix && next(j, '"')) {
            takeRawText(j);
            return;
        }
        if ((word == "u8" || word == "u" || word == "U" || word == "L") && (next(j, '"') || next(j, '\''))) {
            i = j;   // the prefix of a text: the text follows
            return;
        }
        tokens.push_back({Kind::Word, word, startLine});
        i = j;
    }

    // A raw text: R"delim( … )delim", its opening quote at `quote`.
    void takeRawText(size_t quote)
    {
        const int startLine = line;
        const size_t open = s.find('(', quote);
        const std::string close = ")" + s.substr(quote + 1, open - quote - 1) + "\"";
        const size_t end = open == std::string::npos ? std::string::npos : s.find(close, open);
        skipTo(end == std::string::npos ? n : end + close.size());
        tokens.push_back({Kind::Text, "\"\"", startLine});
    }

    void takeNumber()
    {
        size_t j = i;
        while (j < n
               && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == '_'
                   || (s[j] == '\'' && j + 1 < n && std::isalnum(static_cast<unsigned char>(s[j + 1])))))
            ++j;
        tokens.push_back({Kind::Number, s.substr(i, j - i), line});
        i = j;
    }

    // A text or a character in quotes becomes one Text token.
    void takeQuoted(char quote)
    {
        const int startLine = line;
        size_t j = i + 1;
        while (j < n && s[j] != quote && s[j] != '\n')
            j += s[j] == '\\' ? 2 : 1;
        skipTo(j + 1);
        tokens.push_back({Kind::Text, std::string(1, quote) + quote, startLine});
    }

    // "::", "->" and "&&" are one token; every other character is a token of its own (">>" stays
    // two, as it closes two template argument lists).
    void takePunct()
    {
        const char c = s[i];
        if ((c == ':' && next(i + 1, ':')) || (c == '-' && next(i + 1, '>')) || (c == '&' && next(i + 1, '&'))) {
            tokens.push_back({Kind::Punct, s.substr(i, 2), line});
            i += 2;
            return;
        }
        tokens.push_back({Kind::Punct, std::string(1, c), line});
        ++i;
    }

    const std::string &s;
    const size_t n;
    size_t i = 0;
    int line = 1;
    bool lineStart = true;   // only blanks so far on this line
    std::vector<Token> tokens;
};

inline std::vector<Token> tokenize(const std::string &source)
{
    return Lexer(source).run();
}

inline bool is(const std::vector<Token> &t, size_t i, const char *text)
{
    return i < t.size() && t[i].text == text;
}

// The whole text of a file.
inline std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The headers and sources below `folders` of `root`, in the order of their paths.
inline std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path &root,
                                                      const std::vector<std::string> &folders)
{
    std::vector<std::filesystem::path> files;
    for (const std::string &folder : folders)
        for (const auto &entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The numbers of the lines of `text` that end in `mark`: the cases a check's self-test expects.
inline std::set<int> markedLines(const std::string &text, const std::string &mark)
{
    std::set<int> marked;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0)
            marked.insert(number);
    return marked;
}

// A check's self-test: the lines it found against those marked in `file`, each difference named
// (`foundWrongly` says what should have been there); 0 where they agree, 1 otherwise.
inline int compareCases(const std::string &file, const std::set<int> &marked, const std::set<int> &found,
                        const std::string &foundWrongly)
{
    int faults = 0;
    for (int number : marked)
        if (!found.count(number)) {
            std::cout << file << ':' << number << ": not found\n";
            ++faults;
        }
    for (int number : found)
        if (!marked.count(number)) {
            std::cout << file << ':' << number << ": found, but " << foundWrongly << '\n';
            ++faults;
        }
    if (marked.empty()) {
        std::cout << "no case is marked\n";
        ++faults;
    }
    if (faults == 0)
        std::cout << "The " << marked.size() << " marked cases are found, and nothing else\n";
    return faults == 0 ? 0 : 1;
}

}   // namespace sourcetokens
