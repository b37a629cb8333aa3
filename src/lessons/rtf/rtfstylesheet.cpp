/*
 * Keeps paragraph and character styles in separate hashes keyed by number. A repeated number
 * replaces the earlier style, and a lookup returns a pointer into the hash.
 */
#include "rtfstylesheet.h"

void RtfStyleSheet::add(Kind kind, int number, const Style &style)
{
    (kind == Kind::Paragraph ? m_paragraphStyles : m_characterStyles).insert(number, style);
}

const RtfStyleSheet::Style *RtfStyleSheet::style(Kind kind, int number) const
{
    const QHash<int, Style> &styles = kind == Kind::Paragraph ? m_paragraphStyles : m_characterStyles;
    const auto found = styles.constFind(number);
    return found == styles.cend() ? nullptr : &found.value();
}
