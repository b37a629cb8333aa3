/*
 * Keeps one number per name, with the group mixed into its starting value, then sorts the numbers
 * to find any repeat.
 */
#include "namehashes.h"

#include "cp1251.h"

#include <algorithm>

void NameHashes::add(QByteArrayView name, quint64 group)
{
    quint64 hash = 14695981039346656037ull ^ (group * 0x9E3779B97F4A7C15ull);
    for (const char c : name) {
        // Each byte is case-folded first, so names differing only in letter case give one number.
        hash ^= static_cast<unsigned char>(Cp1251::foldCase(c));
        hash *= 1099511628211ull;
    }
    m_hashes.push_back(hash);
}

bool NameHashes::allDifferent()
{
    std::sort(m_hashes.begin(), m_hashes.end());
    return std::adjacent_find(m_hashes.begin(), m_hashes.end()) == m_hashes.end();
}
