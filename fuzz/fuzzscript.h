#pragma once

// A fuzzer's input as a file followed by a script of operations to run on it. The file comes
// first, so a plain fixture is a seed as it stands: it has no script and the target runs its own.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

class FuzzScript
{
public:
    FuzzScript(const uint8_t *data, size_t size)
    {
        const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
        const qsizetype at = input.indexOf(marker());
        m_file = at < 0 ? input : input.left(at);
        m_script = at < 0 ? QByteArray() : input.mid(at + marker().size());
    }

    // What separates the file from the script; also in the fuzzers' dictionaries.
    static QByteArray marker() { return QByteArrayLiteral("\n#script\n"); }

    const QByteArray &file() const { return m_file; }
    const QByteArray &script() const { return m_script; }
    bool hasScript() const { return !m_script.isEmpty(); }
    bool atEnd() const { return m_next >= m_script.size(); }

    // The next byte of the script; zero past its end.
    quint8 byte() { return atEnd() ? 0 : quint8(m_script[m_next++]); }

    // A length byte and that many bytes (fewer at the end of the script).
    QByteArray field()
    {
        const qsizetype length = byte();
        const QByteArray bytes = m_script.mid(m_next, length);
        m_next += bytes.size();
        return bytes;
    }

private:
    QByteArray m_file;
    QByteArray m_script;
    qsizetype m_next = 0;
};
