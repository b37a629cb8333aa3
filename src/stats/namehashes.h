#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

// Names as the profile reader compares them, their letter case folded, each kept as a number, to
// tell at the end whether they all differ: far cheaper than keeping the names themselves. Two
// names may share a number; a reader then takes them for one name repeated and reads its file the
// longer way, so that it never reads a file wrongly, only now and then slowly.
class NameHashes
{
public:
    // Names of different groups (the keys of different sections) are told apart by their group.
    void add(QByteArrayView name, quint64 group = 0);
    // Whether no two names added share a number.
    bool allDifferent();

private:
    std::vector<quint64> m_hashes;
};
