#pragma once

#include "rtfcharacterproperties.h"
#include "rtfparagraphproperties.h"

#include <QHash>

// The styles an RTF document declares in its \stylesheet, by number: what a paragraph takes
// with \sN and a run of text with \csN. Style names are not kept; a viewer does not show them.
class RtfStyleSheet
{
public:
    enum class Kind { Paragraph, Character };

    struct Style
    {
        RtfParagraphProperties paragraph;
        RtfCharacterProperties character;
    };

    void add(Kind kind, int number, const Style &style);
    // Null for a number the sheet does not declare.
    const Style *style(Kind kind, int number) const;

private:
    QHash<int, Style> m_paragraphStyles;
    QHash<int, Style> m_characterStyles;
};
