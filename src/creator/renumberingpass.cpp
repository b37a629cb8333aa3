#include "renumberingpass.h"

#include "cp1251.h"
#include "integertext.h"

#include <cstring>

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView withoutBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Read the way the profile reader reads a header: blanks, "[", the name, "]".
bool isHeader(QByteArrayView line)
{
    line = withoutBlanks(line);
    return line.startsWith('[');
}

bool isHeaderOf(QByteArrayView line, const QByteArray &foldedSection)
{
    line = withoutBlanks(line);
    if (!line.startsWith('['))
        return false;
    line = line.sliced(1);
    const qsizetype close = line.indexOf(']');
    if (close >= 0)
        line.truncate(close);
    return Cp1251::foldCase(withoutBlanks(line).toByteArray()) == foldedSection;
}

qint32 numberIn(QByteArrayView text)
{
    return IntegerText::toInteger(Cp1251::decode(text.toByteArray()));
}

}

RenumberingPass::RenumberingPass(QList<LineKind> kinds, Direction direction, qint32 pivot, QByteArray section)
    : m_kinds(std::move(kinds)), m_direction(direction), m_pivot(pivot), m_section(std::move(section))
{
}

RenumberingPass RenumberingPass::questions(Direction direction, qint32 pivot)
{
    return RenumberingPass({{Cp1251::encode(u"[Вопрос"_qs), true}}, direction, pivot);
}

RenumberingPass RenumberingPass::levels(Direction direction, qint32 pivot)
{
    return RenumberingPass({{Cp1251::encode(u"Уровень"_qs), false}, {Cp1251::encode(u"Баллы для уровня"_qs), false}},
                           direction, pivot);
}

RenumberingPass RenumberingPass::variants(const QByteArray &questionSection, Direction direction, qint32 pivot)
{
    return RenumberingPass({{Cp1251::encode(u"Вариант"_qs), false}, {Cp1251::encode(u"Баллы за вариант"_qs), false}},
                           direction, pivot, questionSection);
}

qint64 RenumberingPass::moved(qint64 number) const
{
    if (m_direction == Direction::Up)
        return number >= m_pivot ? number + 1 : number;
    return number > m_pivot ? number - 1 : number;
}

// The line as it is to be written, or a null array when it keeps its bytes.
QByteArray RenumberingPass::renumbered(QByteArrayView line) const
{
    for (const LineKind &kind : m_kinds) {
        if (!line.startsWith(kind.prefix))
            continue;
        // The number follows the prefix and one blank, whatever that byte is.
        const qsizetype start = kind.prefix.size() + 1;
        if (kind.header) {
            const QByteArrayView number = line.size() > start ? line.sliced(start, line.size() - 1 - start) : QByteArrayView();
            const qint32 old = numberIn(number);
            if (moved(old) == old)
                return {};
            return kind.prefix + ' ' + QByteArray::number(moved(old)) + ']';
        }
        qsizetype keyLength = line.indexOf('=');
        if (keyLength < 0)
            keyLength = line.size();
        const QByteArrayView number = keyLength > start ? line.sliced(start, keyLength - start) : QByteArrayView();
        const qint32 old = numberIn(number);
        if (moved(old) == old)
            return {};
        return kind.prefix + ' ' + QByteArray::number(moved(old)) + line.sliced(keyLength).toByteArray();
    }
    return {};
}

QByteArray RenumberingPass::run(const QByteArray &text) const
{
    const QByteArray foldedSection = Cp1251::foldCase(m_section);
    bool inRange = m_section.isEmpty();
    bool rangeDone = false;

    QByteArray result;
    qsizetype copiedUpTo = 0;  // bytes before this are in the result already
    qsizetype position = 0;
    while (position < text.size() && !rangeDone) {
        const char *begin = text.constData() + position;
        const auto *newline = static_cast<const char *>(std::memchr(begin, '\n', text.size() - position));
        const qsizetype next = newline ? newline - text.constData() + 1 : text.size();
        qsizetype textEnd = newline ? next - 1 : text.size();
        if (newline && textEnd > position && text[textEnd - 1] == '\r')
            --textEnd;
        const QByteArrayView line(begin, textEnd - position);

        if (!m_section.isEmpty()) {
            if (!inRange && isHeaderOf(line, foldedSection)) {
                inRange = true;
                position = next;
                continue;
            }
            if (inRange && isHeader(line)) {
                rangeDone = true;
                continue;
            }
        }
        if (inRange) {
            const QByteArray rewritten = renumbered(line);
            if (!rewritten.isNull()) {
                if (result.isNull())
                    result.reserve(text.size() + 64);
                result.append(text.constData() + copiedUpTo, position - copiedUpTo);
                result += rewritten;
                result += lineEnd;
                copiedUpTo = next;
            }
        }
        position = next;
    }
    if (result.isNull())
        return text;
    result.append(text.constData() + copiedUpTo, text.size() - copiedUpTo);
    return result;
}
