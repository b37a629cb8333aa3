/*
 * Renumbers the numbered lines of a test's text around a pivot: Up adds one to every number from
 * the pivot on, and Down takes one from every number above it. Each pass holds the line prefixes
 * it renumbers, whether each is a section header "[prefix N]" or a key "prefix N=…", and
 * optionally the one section it is limited to. run copies untouched bytes as they are and splices
 * in only the rewritten lines, returning the input itself when nothing changes.
 */
#include "renumberingpass.h"

#include "cp1251.h"
#include "integertext.h"
#include "linereader.h"

namespace {

// Every rewritten line ends with CR LF, whatever its own ending was.
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

qint32 numberIn(QByteArrayView text)
{
    // A number that does not parse throws AppError, which ends the whole pass.
    return IntegerText::toInteger(Cp1251::decode(text.toByteArray()));
}

}

RenumberingPass::RenumberingPass(QList<LineKind> kinds, Direction direction, qint32 pivot, QByteArray section)
    : m_kinds(std::move(kinds)), m_direction(direction), m_pivot(pivot), m_section(std::move(section))
{
}

RenumberingPass RenumberingPass::questions(Direction direction, qint32 pivot)
{
    // Question headers are renumbered throughout the text.
    return RenumberingPass({{Cp1251::encode(u"[Вопрос"_qs), true}}, direction, pivot);
}

RenumberingPass RenumberingPass::levels(Direction direction, qint32 pivot)
{
    // Both level keys are renumbered together, so a level's number and its points stay paired.
    return RenumberingPass({{Cp1251::encode(u"Уровень"_qs), false}, {Cp1251::encode(u"Баллы для уровня"_qs), false}},
                           direction, pivot);
}

RenumberingPass RenumberingPass::variants(const QByteArray &questionSection, Direction direction, qint32 pivot)
{
    // Variants are renumbered only inside the given question's section.
    return RenumberingPass({{Cp1251::encode(u"Вариант"_qs), false}, {Cp1251::encode(u"Баллы за вариант"_qs), false}},
                           direction, pivot, questionSection);
}

qint64 RenumberingPass::moved(qint64 number) const
{
    // With pivot 3, Up turns 2, 3 and 5 into 2, 4 and 6; Down turns 3, 4 and 5 into 3, 3 and 4.
    if (m_direction == Direction::Up)
        return number >= m_pivot ? number + 1 : number;
    return number > m_pivot ? number - 1 : number;
}

// The line as it is to be written, or a null array when it keeps its bytes.
QByteArray RenumberingPass::renumbered(QByteArrayView line) const
{
    // The first matching prefix wins; matching is byte-wise and case-sensitive.
    for (const LineKind &kind : m_kinds) {
        if (!line.startsWith(kind.prefix))
            continue;
        // The number follows the prefix and one blank, whatever that byte is.
        const qsizetype start = kind.prefix.size() + 1;
        if (kind.header) {
            // The number lies between the blank and the line's last byte. For "[Вопрос 12]" that
            // is "12".
            const QByteArrayView number = line.size() > start ? line.sliced(start, line.size() - 1 - start) : QByteArrayView();
            const qint32 old = numberIn(number);
            // A number that does not move leaves the whole line, ending included, as it is.
            if (moved(old) == old)
                return {};
            return kind.prefix + ' ' + QByteArray::number(moved(old)) + ']';
        }
        // The number runs up to the "=", or to the line's end when there is none.
        qsizetype keyLength = line.indexOf('=');
        if (keyLength < 0)
            keyLength = line.size();
        const QByteArrayView number = keyLength > start ? line.sliced(start, keyLength - start) : QByteArrayView();
        const qint32 old = numberIn(number);
        if (moved(old) == old)
            return {};
        // For example, "Вариант 3=…" with pivot 2 and Up becomes "Вариант 4=…", keeping everything
        // from the "=" on.
        return kind.prefix + ' ' + QByteArray::number(moved(old)) + line.sliced(keyLength).toByteArray();
    }
    return {};
}

QByteArray RenumberingPass::run(const QByteArray &text) const
{
    // The section name is compared without regard to letter case, folded in Windows-1251.
    const QByteArray foldedSection = Cp1251::foldCase(m_section);
    // Without a section, the whole text is in range.
    bool inRange = m_section.isEmpty();

    QByteArray result;
    qsizetype copiedUpTo = 0;  // the bytes before this are in the result already
    LineReader reader(text);
    while (reader.next()) {
        if (!m_section.isEmpty()) {
            const std::optional<QByteArray> section = reader.section();
            // The first section header after the matched one ends the pass.
            if (section && inRange)
                break;
            if (section && Cp1251::foldCase(*section) == foldedSection) {
                inRange = true;
                // The matched header itself is never renumbered.
                continue;
            }
        }
        if (!inRange)
            continue;
        const QByteArray rewritten = renumbered(reader.line());
        if (rewritten.isNull())
            continue;
        // The result stays null until the first rewrite, which is what lets unchanged text be
        // returned as it is. The 64 spare bytes allow for numbers that gain digits.
        if (result.isNull())
            result.reserve(text.size() + 64);
        // Copies the bytes between the previous rewritten line and this one.
        result.append(text.constData() + copiedUpTo, reader.begin() - copiedUpTo);
        result += rewritten;
        result += lineEnd;
        copiedUpTo = reader.end();
    }
    if (result.isNull())
        return text;
    // Appends everything after the last rewritten line, including any lines past the section.
    result.append(text.constData() + copiedUpTo, text.size() - copiedUpTo);
    return result;
}
