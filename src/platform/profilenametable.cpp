/*
 * Places, finds room for and moves the offsets of a profile file's names in an open-addressing
 * table with linear probing. Each used slot stores offset + 1 so that 0 can mark a free one, and
 * shift, offsets and rebuild take that 1 back off. Only offsets and tag bytes are kept, so growing
 * calls back into the caller's hashOf for every line it holds.
 */
#include "profilenametable.h"

#include <utility>

qsizetype ProfileNameTable::slotsFor(qsizetype count)
{
    // Filled to three quarters at most: a few probes a lookup, 6.7 bytes a name.
    return count + count / 3 + 1;
}

void ProfileNameTable::reserve(qsizetype count)
{
    // Only an empty table is resized, since assign zeroes every slot and would drop names already
    // placed; reserve(30) gives slotsFor(30) = 41 slots.
    if (slotsFor(count) > qsizetype(m_slots.size()) && m_size == 0) {
        m_slots.assign(size_t(slotsFor(count)), 0);
        m_tags.assign(size_t(slotsFor(count)), 0);
    }
}

void ProfileNameTable::insert(quint32 hash, Offset offset, const HashOf &hashOf)
{
    // Growth makes room for twice the names: with 30 names in 41 slots, the 31st needs 42 slots,
    // so the table is rebuilt to slotsFor(62) = 83.
    if (slotsFor(m_size + 1) > qsizetype(m_slots.size()))
        rebuild(slotsFor(2 * (m_size + 1)), hashOf);
    place(hash, offset + 1);
}

void ProfileNameTable::place(quint32 hash, Offset stored)
{
    qsizetype slot = home(hash);
    while (m_slots[size_t(slot)] != 0)
        slot = next(slot);
    m_slots[size_t(slot)] = stored;
    m_tags[size_t(slot)] = tagOf(hash);
    ++m_size;
}

void ProfileNameTable::shift(Offset from, qint64 delta)
{
    for (Offset &stored : m_slots) {
        if (stored != 0 && stored - 1 >= from)
            stored = Offset(qint64(stored) + delta);
    }
}

std::vector<ProfileNameTable::Offset> ProfileNameTable::offsets() const
{
    std::vector<Offset> held;
    held.reserve(size_t(m_size));
    for (const Offset stored : m_slots) {
        if (stored != 0)
            held.push_back(stored - 1);
    }
    return held;
}

void ProfileNameTable::rebuild(qsizetype slotCount, const HashOf &hashOf)
{
    std::vector<Offset> old = std::exchange(m_slots, std::vector<Offset>(size_t(slotCount), 0));
    m_tags.assign(size_t(slotCount), 0);
    m_size = 0;
    for (const Offset stored : old) {
        if (stored != 0)
            place(hashOf(stored - 1), stored);
    }
}
