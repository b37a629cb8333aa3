#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

// The names of a profile file's sections or keys, found by name: an open-addressing hash table
// that holds only the offsets of the lines in the file's text and one byte of each name's hash,
// five bytes a slot, so that its size stays a small multiple of the file's whatever the file
// holds. What a line's name is, and its hash, the caller works out from the text; the hash byte
// spares it that work for all but about one in 256 of the other names a lookup passes.
class ProfileNameTable
{
public:
    using Offset = quint32;
    using HashOf = std::function<quint32(Offset)>;

    // Room for `count` names without growing.
    void reserve(qsizetype count);
    // The offset of the line whose name hashes to `hash` and for which `matches` holds.
    template<typename Matches>
    std::optional<Offset> find(quint32 hash, const Matches &matches) const
    {
        if (m_slots.empty())
            return std::nullopt;
        for (qsizetype slot = home(hash);; slot = next(slot)) {
            const Offset stored = m_slots[size_t(slot)];
            if (stored == 0)
                return std::nullopt;
            if (m_tags[size_t(slot)] == tagOf(hash) && matches(stored - 1))
                return stored - 1;
        }
    }
    // Adds a name not yet in the table; grows when full, hashing every line anew with `hashOf`.
    void insert(quint32 hash, Offset offset, const HashOf &hashOf);
    // Every offset at or past `from` moves by `delta`, as the text before it grew or shrank.
    void shift(Offset from, qint64 delta);

    // Every offset held, in no order.
    std::vector<Offset> offsets() const;

    qsizetype size() const { return m_size; }
    qint64 bytes() const { return qint64(m_slots.capacity()) * qint64(sizeof(Offset)) + qint64(m_tags.capacity()); }

private:
    static qsizetype slotsFor(qsizetype count);
    // The hash scaled to the table, without a division.
    qsizetype home(quint32 hash) const { return qsizetype((quint64(hash) * quint64(m_slots.size())) >> 32); }
    qsizetype next(qsizetype slot) const { return slot + 1 == qsizetype(m_slots.size()) ? 0 : slot + 1; }
    // The low byte: home() uses the high bits, so the two tell names apart independently.
    static quint8 tagOf(quint32 hash) { return quint8(hash); }
    void place(quint32 hash, Offset stored);
    void rebuild(qsizetype slotCount, const HashOf &hashOf);

    // Offset + 1 in each used slot, 0 in a free one.
    std::vector<Offset> m_slots;
    std::vector<quint8> m_tags;  // tagOf the hash of the name in the same slot
    qsizetype m_size = 0;
};
