// The text pool: every distinct text of a part once, named by a number.
//
// Invariants: texts[0] is the empty (null) text and no other entry is empty; `places` is an
// open-addressing hash table whose size is a power of two and at least twice the number of
// texts, so a probe always meets a free slot (id 0); each text but the empty one has exactly
// one slot, holding its number and the hash of its characters. Numbers change only in keepOnly.
#include "textpool.h"

#include "freedmemory.h"

#include <algorithm>
#include <cstring>
#include <iterator>


namespace {

// FNV-1a over the UTF-16 units, so that a Latin-1 byte text and its QString hash alike.
template <typename Chars>
std::uint32_t hashOf(const Chars &chars)
{
    std::uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        h ^= std::uint32_t(static_cast<unsigned char>(chars[i] & 0xFF));
        h *= 16777619u;
        h ^= std::uint32_t(chars[i] >> 8);
        h *= 16777619u;
    }
    return h;
}

// Latin-1 bytes read as UTF-16 units.
struct Latin1Chars {
    const char *data;
    qsizetype length;
    qsizetype size() const { return length; }
    char16_t operator[](qsizetype i) const { return char16_t(static_cast<unsigned char>(data[i])); }
};

// A QStringView read as UTF-16 units.
struct Utf16Chars {
    QStringView view;
    qsizetype size() const { return view.size(); }
    char16_t operator[](qsizetype i) const { return view[i].unicode(); }
};

template <typename Chars>
bool sameText(const QString &text, const Chars &chars)
{
    if (text.size() != chars.size())
        return false;
    const QChar *d = text.constData();
    for (qsizetype i = 0; i < chars.size(); ++i)
        if (d[i].unicode() != chars[i])
            return false;
    return true;
}

}   // namespace

TextPool::TextPool()
{
    clear();
}

void TextPool::clear()
{
    texts.assign(1, QString());
    places.assign(64, Slot{0, 0});
    BigArray<char16_t>().swap(asideChars);
    BigArray<std::size_t>().swap(asideEnds);
    goneSinceMade = 0;
}

std::size_t TextPool::bytesOf(std::uint32_t id) const
{
    Q_ASSERT(id < texts.size());
    // The string's block (a 16-byte header, the characters and a closing zero) as the
    // allocator gives it: 8 bytes of its own, in steps of 16, 32 at least; beside it the
    // string in `texts` and its two places in the hash table.
    // The pool makes its strings without spare room, so their size is their room: read from
    // the string itself, not from its block, which lies elsewhere in memory.
    const std::size_t block = 16 + (std::size_t(texts[id].size()) + 1) * sizeof(QChar);
    const std::size_t allocated = std::max<std::size_t>(32, (block + 8 + 15) & ~std::size_t(15));
    return (texts[id].isNull() ? 0 : allocated) + sizeof(QString) + 2 * sizeof(Slot);
}

void TextPool::keepOnly(const std::vector<std::uint32_t> &keep, std::vector<std::uint32_t> &renumbered, bool later,
                        bool compact)
{
    Q_ASSERT(keep.size() == texts.size());
    // Texts put aside by an earlier call are made first: the numbers they are put aside by change now.
    makeKeptTexts();
    renumbered.assign(texts.size(), 0);
    std::size_t count = 1;
    for (std::size_t id = 1; id < texts.size(); ++id)
        count += keep[id] != 0;
    const std::size_t going = texts.size() - count;
    // Half of the pool gone leaves the kept texts a few to a page among freed blocks (and
    // among the blocks a command made and freed beside them): made anew, they fill pages of
    // their own, and the pages they left go back.
    // Once the undo lists are empty, a big pool is made anew however few go now when many
    // went before: the texts kept by tidies during the day stayed where they were made, a few
    // to a page among the freed blocks of texts that went and of the commands' work, and no
    // later tidy would move them. A pool that lost few texts since it was made has its texts
    // side by side as they were made (a table just read and added to): it stays.
    const std::size_t gone = goneSinceMade + going;
    const bool scattered = texts.size() >= RemakeFrom && gone >= count / 8;
    if ((going >= RemakeFrom && going >= count) || (compact && scattered)) {
        remake(keep, count, renumbered, later);
        goneSinceMade = 0;
    } else {
        keepInPlace(keep, count, renumbered, compact);
        goneSinceMade = gone;
    }
}

void TextPool::keepInPlace(const std::vector<std::uint32_t> &keep, std::size_t count,
                           std::vector<std::uint32_t> &renumbered, bool compact)
{
    // Most texts stay: the vectors keep their room for the texts the next commands add. The
    // room that changes is made before any text moves, so that running out of memory leaves
    // the pool as it was.
    std::size_t next = 1;
    for (std::size_t id = 1; id < texts.size(); ++id)
        if (keep[id] != 0)
            renumbered[id] = std::uint32_t(next++);
    const std::vector<Slot> kept = keptSlots(renumbered, count);
    // Room for half as many texts again stays; far more than that, left by a pool that was
    // once much bigger, goes. A compacted pool keeps no room for texts to come.
    const std::size_t room = compact ? count : count + count / 2;
    BigArray<QString> fitted;
    if (texts.capacity() > (compact ? room + room / 8 : 2 * room))
        fitted.reserve(room);
    const std::size_t size = placesFor(room);
    BigArray<Slot> fewerPlaces;
    if (places.size() > (compact ? size : 2 * size))
        fewerPlaces.assign(size, Slot{0, 0});
    for (std::size_t id = 1; id < texts.size(); ++id)
        if (keep[id] != 0 && renumbered[id] != id)
            texts[renumbered[id]] = std::move(texts[id]);
    texts.resize(count);
    if (fitted.capacity() > 0) {
        std::move(texts.begin(), texts.end(), std::back_inserter(fitted));
        texts.swap(fitted);
    }
    if (!fewerPlaces.empty())
        places.swap(fewerPlaces);
    else
        std::fill(places.begin(), places.end(), Slot{0, 0});
    placeAll(kept);
}

void TextPool::remake(const std::vector<std::uint32_t> &keep, std::size_t count, std::vector<std::uint32_t> &renumbered,
                      bool later)
{
    // Most texts go: the kept ones lie scattered among the freed blocks of the others, a few
    // on each page, and the pages could not be given back. Their characters are copied
    // aside, every old string freed and the kept texts made anew one after another, in
    // vectors of their size. What is put aside has blocks of its own: freed, it leaves no
    // room in the heap between the texts made anew.
    BigArray<QString> kept;
    kept.reserve(count);
    kept.emplace_back();
    std::size_t total = 0;
    for (std::size_t id = 1; id < texts.size(); ++id)
        if (keep[id] != 0 && texts[id].isDetached())
            total += std::size_t(texts[id].size());
    BigArray<char16_t> chars;
    chars.reserve(total);
    BigArray<std::size_t> ends(count, 0);   // of the texts made anew, by new number; 0 for the others
    for (std::size_t id = 1; id < texts.size(); ++id) {
        if (keep[id] == 0)
            continue;
        renumbered[id] = std::uint32_t(kept.size());
        // A string that something else shares stays as it is: a copy would cost twice.
        if (texts[id].isDetached()) {
            const char16_t *text = reinterpret_cast<const char16_t *>(texts[id].constData());
            chars.insert(chars.end(), text, text + texts[id].size());
            ends[kept.size()] = chars.size();
            kept.emplace_back();
        } else {
            kept.push_back(std::move(texts[id]));
        }
    }
    const std::vector<Slot> placed = keptSlots(renumbered, count);
    BigArray<Slot> fresh(placesFor(count), Slot{0, 0});
    BigArray<QString>().swap(texts);
    BigArray<Slot>().swap(places);
    texts.swap(kept);
    places.swap(fresh);
    placeAll(placed);
    if (total > 0) {
        asideChars.swap(chars);
        asideEnds.swap(ends);
    }
    if (later)
        return;
    // The allocator joins freed blocks only when asked: joined, the texts made anew are cut
    // one after another from their room, and the rest of it goes back to the system. Up to
    // here every block was made before anything changed; the texts made anew take less than
    // the heap just freed, so the heap has them without asking the system for more. They are
    // made before the rest goes back: in pages still in memory, not in pages given back and
    // fetched again one by one.
    joinFreedBlocks();
    makeKeptTexts();
    handFreedPagesBack();
}

void TextPool::makeKeptTexts()
{
    std::size_t begin = 0;
    for (std::size_t id = 1; id < asideEnds.size() && id < texts.size(); ++id) {
        if (asideEnds[id] == 0)
            continue;
        texts[id] = QString(reinterpret_cast<const QChar *>(asideChars.data() + begin), qsizetype(asideEnds[id] - begin));
        begin = asideEnds[id];
    }
    BigArray<char16_t>().swap(asideChars);
    BigArray<std::size_t>().swap(asideEnds);
}

std::vector<TextPool::Slot> TextPool::keptSlots(const std::vector<std::uint32_t> &renumbered, std::size_t count) const
{
    // The places keep each text's hash: the kept texts go back into a table without hashing
    // their characters again.
    std::vector<Slot> kept;
    kept.reserve(count);
    for (const Slot &slot : places)
        if (slot.id != 0 && renumbered[slot.id] != 0)
            kept.push_back(Slot{renumbered[slot.id], slot.hash});
    return kept;
}

std::size_t TextPool::placesFor(std::size_t count)
{
    std::size_t size = 64;
    while (size < 2 * count)
        size *= 2;
    return size;
}

void TextPool::placeAll(const std::vector<Slot> &placed)
{
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (const Slot &slot : placed) {
        std::uint32_t i = slot.hash & mask;
        while (places[i].id != 0)
            i = (i + 1) & mask;
        places[i] = slot;
    }
}

template <typename Chars>
std::uint32_t TextPool::find(const Chars &chars, std::uint32_t hash, bool &found) const
{
    // The probe ends: the table's size is a power of two and it has a free slot.
    Q_ASSERT(!places.empty() && (places.size() & (places.size() - 1)) == 0 && places.size() > texts.size());
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (std::uint32_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = places[i];
        if (slot.id == 0) {
            found = false;
            return i;
        }
        if (slot.hash == hash && sameText(texts[slot.id], chars)) {
            found = true;
            return slot.id;
        }
    }
}

void TextPool::reserve(std::size_t more)
{
    const std::size_t needed = 2 * (texts.size() + more);
    if (places.size() >= needed)
        return;
    std::size_t size = places.size();
    while (size < needed)
        size *= 2;
    BigArray<Slot> old(size, Slot{0, 0});
    old.swap(places);
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (const Slot &slot : old) {
        if (slot.id == 0)
            continue;
        std::uint32_t i = slot.hash & mask;
        while (places[i].id != 0)
            i = (i + 1) & mask;
        places[i] = slot;
    }
}

template <typename Chars, typename MakeText>
std::uint32_t TextPool::internChars(const Chars &chars, std::uint32_t hash, MakeText makeText)
{
    if (chars.size() == 0)
        return 0;
    bool found = false;
    const std::uint32_t at = find(chars, hash, found);
    if (found)
        return at;
    const std::uint32_t id = std::uint32_t(texts.size());
    texts.push_back(makeText());
    places[at] = Slot{id, hash};
    if (texts.size() * 2 > places.size())
        reserve(0);
    return id;
}

std::uint32_t TextPool::intern(QStringView text)
{
    const Utf16Chars chars{text};
    return internChars(chars, hashOf(chars), [text] { return text.toString(); });
}

std::uint32_t TextPool::internLatin1(const char *data, qsizetype size)
{
    const Latin1Chars chars{data, std::max<qsizetype>(size, 0)};
    return internChars(chars, hashOf(chars), [chars] { return QString::fromLatin1(chars.data, chars.length); });
}

void TextPool::internLatin1All(const char *bytes, const std::uint32_t *ends, std::size_t count, std::uint32_t *ids)
{
    reserve(count);
    texts.reserve(texts.size() + count);
    // The hashes first, so that the slot of a text a few places on can be fetched from
    // memory while this one is looked up: the places of a big pool lie far apart.
    std::vector<std::uint32_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        hashes[i] = hashOf(Latin1Chars{bytes + begin, qsizetype(ends[i] - begin)});
    }
    constexpr std::size_t Ahead = 8;
    const std::uint32_t mask = std::uint32_t(places.size() - 1);
    for (std::size_t i = 0; i < count; ++i) {
#if defined(__GNUC__)
        if (i + Ahead < count)
            __builtin_prefetch(&places[hashes[i + Ahead] & mask]);
#endif
        const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
        const Latin1Chars chars{bytes + begin, qsizetype(ends[i] - begin)};
        ids[i] = internChars(chars, hashes[i], [chars] { return QString::fromLatin1(chars.data, chars.length); });
    }
}
