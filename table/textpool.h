// The text pool of a table part: each distinct text kept once and named by a number.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "bigblock.h"

// The distinct texts of one part. Each text is kept once and named by a number; number 0
// is the empty text. Numbers stay as they are until keepOnly gives the kept texts new ones.
class TextPool {
public:
    TextPool();
    // The number of the text, adding it when it is new.
    std::uint32_t intern(QStringView text);
    // As intern, for a text given as Latin-1 bytes.
    std::uint32_t internLatin1(const char *data, qsizetype size);
    // As internLatin1 for many texts at once: text i is the bytes ends[i - 1] (0 for the
    // first) .. ends[i] of `bytes`, and ids[i] becomes its number. Room for all of them is
    // made first and each one's slot is looked up ahead, so that many new texts (a row of
    // results) cost little more than their writing.
    void internLatin1All(const char *bytes, const std::uint32_t *ends, std::size_t count, std::uint32_t *ids);
    const QString &text(std::uint32_t id) const
    {
        Q_ASSERT(id < texts.size());
        return texts[id];
    }
    // The number of texts, the empty one included.
    std::uint32_t size() const { return std::uint32_t(texts.size()); }
    // Forgets every text but the empty one.
    void clear();
    // Exchanges the texts of the two pools; allocates nothing.
    void swap(TextPool &other) noexcept
    {
        texts.swap(other.texts);
        places.swap(other.places);
        asideChars.swap(other.asideChars);
        asideEnds.swap(other.asideEnds);
        std::swap(goneSinceMade, other.goneSinceMade);
    }
    // What the text costs the pool: its characters as the allocator gives them, its string
    // and its places in the hash table.
    std::size_t bytesOf(std::uint32_t id) const;
    // Keeps the empty text and the texts whose `keep` entry (by number) is not 0, in their
    // order, and forgets the others: renumbered[id] becomes the kept text's new number, 0 for
    // a text that went. The memory of the texts that went is given back; when at least
    // RemakeFrom texts go and they are half of the pool or more, the kept texts are made
    // anew side by side, so that the room the others leave can go back to the system.
    // With `later`, kept texts to be made anew are only put aside here, the others freed:
    // makeKeptTexts makes them, so that the texts of several pools are made after all of them
    // freed theirs. Until then the pool must not be read.
    // With `compact` (nothing but the cells holds texts any more: the undo lists are empty) the
    // pool ends as reading its texts afresh would leave it: a pool of RemakeFrom texts or more
    // whose texts that went since it was made (now and at earlier calls) are an eighth of the
    // kept ones or more is made anew however few go now, so that its texts no longer lie
    // scattered among the freed blocks of a long day, and its vectors and hash table keep no
    // room beyond its texts. A pool whose texts all stayed where they were made (a table
    // just read and added to) is left in place: making it anew would move every text for
    // nothing.
    void keepOnly(const std::vector<std::uint32_t> &keep, std::vector<std::uint32_t> &renumbered, bool later = false,
                  bool compact = false);
    static constexpr std::size_t RemakeFrom = 16384;
    // Makes the texts keepOnly put aside, one after another; nothing when it put none aside.
    void makeKeptTexts();
    // Whether keepOnly put texts aside that makeKeptTexts has not made yet.
    bool hasTextsAside() const { return !asideEnds.empty(); }

private:
    // A slot of the hash table: the text's number (0: free) and its hash, kept beside it so
    // that a look-up reads one place per slot it passes.
    struct Slot {
        std::uint32_t id;
        std::uint32_t hash;
    };
    template <typename Chars>
    std::uint32_t find(const Chars &chars, std::uint32_t hash, bool &found) const;
    template <typename Chars, typename MakeText>
    std::uint32_t internChars(const Chars &chars, std::uint32_t hash, MakeText makeText);
    // Makes the places at least twice as many as the texts once `more` are added.
    void reserve(std::size_t more);
    // keepOnly's two ways: moving the kept texts down in the vectors they are in, or making
    // them anew in vectors of their size. `count` is the texts kept, the empty one included.
    void keepInPlace(const std::vector<std::uint32_t> &keep, std::size_t count, std::vector<std::uint32_t> &renumbered,
                     bool compact);
    void remake(const std::vector<std::uint32_t> &keep, std::size_t count, std::vector<std::uint32_t> &renumbered,
                bool later);
    // The slots of the texts kept, with their new numbers.
    std::vector<Slot> keptSlots(const std::vector<std::uint32_t> &renumbered, std::size_t count) const;
    // The smallest table with room for `count` texts: a power of two, at least twice as many.
    static std::size_t placesFor(std::size_t count);
    // Puts the slots into the places, which hold none of their numbers yet.
    void placeAll(const std::vector<Slot> &placed);
    BigArray<QString> texts;
    BigArray<Slot> places;   // open addressing, a power of two
    // The characters of the texts remake put aside, and where each one ends by number (0 for
    // a text not put aside); empty when none are.
    BigArray<char16_t> asideChars;
    BigArray<std::size_t> asideEnds;
    // The texts keepOnly let go since the pool was last made (cleared or made anew): the
    // blocks they left lie among the kept texts.
    std::size_t goneSinceMade = 0;
};
