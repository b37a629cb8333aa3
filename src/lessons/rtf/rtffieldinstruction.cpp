/*
 * Pulls a link target out of a field instruction. The text is split into words, which are either
 * runs of non-blanks or text between double quotes. Only a HYPERLINK field, matched in any case,
 * yields anything. Its first bare word is the address, and a \l value is appended after "#".
 */
#include "rtffieldinstruction.h"

#include <QStringList>

namespace {

// The words of an instruction: runs of non-blanks, or text in double quotes without them.
QStringList splitWords(const QString &instruction)
{
    QStringList words;
    qsizetype i = 0;
    while (i < instruction.size()) {
        if (instruction[i].isSpace()) {
            ++i;
            continue;
        }
        const bool quoted = instruction[i] == u'"';
        const qsizetype start = quoted ? i + 1 : i;
        qsizetype end = start;
        while (end < instruction.size()
               && (quoted ? instruction[end] != u'"' : !instruction[end].isSpace() && instruction[end] != u'"'))
            ++end;
        words << instruction.mid(start, end - start);
        // The closing quote is stepped over. With no closing quote, i ends past the end and the
        // loop stops.
        i = quoted ? end + 1 : end;
    }
    return words;
}

}

RtfFieldInstruction::RtfFieldInstruction(const QString &instruction)
    : m_instruction(instruction)
{
}

QString RtfFieldInstruction::linkTarget() const
{
    const QStringList words = splitWords(m_instruction);
    // A blank instruction has no words, so value(0) is empty, fails the comparison and gives an
    // empty target.
    if (words.value(0).compare(u"HYPERLINK"_qs, Qt::CaseInsensitive) != 0)
        return QString();
    QString address;
    QString bookmark;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words[i];
        if (word.startsWith(u'\\')) {
            // \l names a bookmark; \o, \t and \m take a value that is no address.
            const QString option = word.mid(1).toLower();
            if (option == u"l" && i + 1 < words.size())
                bookmark = words[++i];
            else if ((option == u"o" || option == u"t" || option == u"m") && i + 1 < words.size())
                ++i;
        } else if (address.isEmpty()) {
            // Later bare words are ignored, so only the first one counts as the address.
            address = word;
        }
    }
    // For example, HYPERLINK "page.html" \l "intro" gives page.html#intro, and HYPERLINK \l
    // "intro" alone gives #intro.
    return bookmark.isEmpty() ? address : address + u'#' + bookmark;
}
