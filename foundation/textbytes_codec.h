// The encodings a user's file may be read and written in: UTF-8, the single-byte Windows-1252, the system's code page.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <optional>

// The encoding a user chooses for a text file to be read or written in. Its numbers are the
// positions of the encoding list of the import and export dialogs ("UTF-8", "System",
// "Windows-1252 (westeuropäisch)") and the numbers stored for a choice.
enum class TextEncoding : int {
    Utf8 = 0,
    System = 1,       // the system's code page (UTF-8 where the system's is)
    SingleByte = 2,   // Windows-1252
};
// The choice at a position of the dialogs' encoding list, or of a stored number; any other
// number is UTF-8.
TextEncoding textEncodingAt(int position);
// The choice as the dialogs' encoding list names it.
QString encodingChoiceName(TextEncoding encoding);

// The encoding a choice stands for on this system: System only for a system code page that
// is neither UTF-8 nor Windows-1252 (a system whose code page is one of them reads and writes
// as that does). The readers and the writer resolve the choice once, where they begin.
TextEncoding resolvedEncoding(TextEncoding encoding);

// The single-byte encoding is Windows-1252: Latin-1 but for the bytes 0x80 to 0x9F, which
// hold the typographic marks („ “ € – …) there; its five unassigned bytes (81 8D 8F 90 9D)
// keep their Latin-1 characters, so that every byte has a character of its own and a text
// read and written in it keeps every byte.
char16_t singleByteChar(unsigned char byte);
// The byte of the character in the single-byte encoding; -1 when it has none.
int singleByteOf(char16_t c);
// The bytes decoded in the single-byte encoding.
QString decodeSingleByte(QByteArrayView bytes);

// Encodes text in the encoding a choice stands for on this system, whole or piece by piece,
// and notes each character the encoding cannot hold; such a character is written as "?".
class TextEncoder {
public:
    // The characters the notice names at most; it counts the others.
    static constexpr int NamedCharacters = 10;

    explicit TextEncoder(TextEncoding encoding);

    // The most bytes that `units` UTF-16 units can give, with a character held back from
    // the piece before.
    qsizetype requiredSpace(qsizetype units) const;
    // Writes the text's bytes from `out` on and answers where they end. Half a surrogate
    // pair at the end of the text waits for the next piece.
    char *appendToBuffer(char *out, QStringView text);
    // Writes what waits for a next piece that does not come; answers where it ends.
    char *finishBuffer(char *out);
    // The bytes of a whole text.
    QByteArray operator()(QStringView text);

    // The encoding the text is written in (resolvedEncoding).
    TextEncoding encoding() const { return written; }
    // Whether a character could not be written as itself.
    bool lostCharacters() const { return unheldCount > 0; }

    // The characters it could not hold, distinct, in the order met (at most NamedCharacters),
    // whether there were more, and how many characters were written as "?" in all.
    QList<char32_t> unheld;
    bool moreUnheld = false;
    qsizetype unheldCount = 0;

private:
    void note(char32_t c);
    char *appendSingleByte(char *out, QStringView text);
    // The characters of the text that the system's code page cannot hold, after its
    // encoder found one.
    void noteUnheldBySystem(QStringView text);

    TextEncoding written;
    std::optional<QStringEncoder> encoder;   // UTF-8 or the system's code page
    char16_t heldHigh = 0;                   // the first half of a pair, single-byte encoding
};

// The name of a resolved encoding in a notice: "UTF-8", "Windows-1252 (westeuropäisch)",
// "der Codierung des Systems".
QString encodingName(TextEncoding encoding);
// Tells that the file `path` was written without the characters the encoder could not hold.
QString unheldCharactersMessage(const QString &path, const TextEncoder &encoder);
