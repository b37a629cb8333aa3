/*
 * Turns RTF character formatting words into the fields of RtfCharacterProperties, and those fields
 * into a QTextCharFormat. apply looks a word up in a fixed table, where many underline styles fold
 * into plain underline and three background words share one case, and then sets one field from the
 * parameter. format resolves the font and colour indexes against the document's tables only when
 * text is emitted, so the properties stay plain integers while a group is read.
 */
#include "rtfcharacterproperties.h"

#include "rtfcolourtable.h"
#include "rtffonttable.h"
#include "rtftextdecoder.h"

#include <string_view>
#include <unordered_map>

namespace {

enum class Word {
    Bold, Italic, Underline, UnderlineNone, StrikeOut, Hidden, Caps, SmallCaps,
    Superscript, Subscript, NoSuperSub, Font, Size, Colour, Background,
};

const Word *find(QByteArrayView word)
{
    // Built once, on the first call; its string_view keys point at literals, which live as long as
    // the program.
    static const std::unordered_map<std::string_view, Word> words = {
        {"b", Word::Bold}, {"i", Word::Italic},
        {"ul", Word::Underline}, {"uld", Word::Underline}, {"uldb", Word::Underline},
        {"uldash", Word::Underline}, {"uldashd", Word::Underline}, {"uldashdd", Word::Underline},
        {"ulth", Word::Underline}, {"ulw", Word::Underline}, {"ulwave", Word::Underline},
        {"ulhwave", Word::Underline}, {"ululdbwave", Word::Underline}, {"ulnone", Word::UnderlineNone},
        {"strike", Word::StrikeOut}, {"striked", Word::StrikeOut}, {"v", Word::Hidden},
        {"caps", Word::Caps}, {"scaps", Word::SmallCaps},
        {"super", Word::Superscript}, {"sub", Word::Subscript}, {"nosupersub", Word::NoSuperSub},
        {"f", Word::Font}, {"fs", Word::Size},
        {"cf", Word::Colour}, {"cb", Word::Background}, {"highlight", Word::Background},
        {"chcbpat", Word::Background},
    };
    // The view is made from the word's data and size, so the word need not end in a null byte.
    const auto found = words.find(std::string_view(word.data(), size_t(word.size())));
    return found == words.end() ? nullptr : &found->second;
}

}

bool RtfCharacterProperties::apply(QByteArrayView word, bool hasParameter, int parameter)
{
    const Word *known = find(word);
    if (!known)
        return false;
    // \b turns bold on, \b0 off; the same for every toggle.
    const bool on = !hasParameter || parameter != 0;
    switch (*known) {
    case Word::Bold:
        bold = on;
        break;
    case Word::Italic:
        italic = on;
        break;
    case Word::Underline:
        underline = on;
        break;
    case Word::UnderlineNone:
        underline = false;
        break;
    case Word::StrikeOut:
        strikeOut = on;
        break;
    case Word::Hidden:
        hidden = on;
        break;
    case Word::Caps:
        // Caps and small caps share one field, so the later word wins, and turning either off
        // returns to mixed case even when the other had been set.
        capitalization = on ? QFont::AllUppercase : QFont::MixedCase;
        break;
    case Word::SmallCaps:
        capitalization = on ? QFont::SmallCaps : QFont::MixedCase;
        break;
    case Word::Superscript:
        position = Position::Superscript;
        break;
    case Word::Subscript:
        position = Position::Subscript;
        break;
    case Word::NoSuperSub:
        position = Position::Normal;
        break;
    // Font, colour and background store the parameter as given, even when hasParameter is false;
    // the indexes are checked only later, in format.
    case Word::Font:
        font = parameter;
        break;
    case Word::Size:
        // A missing or non-positive size falls back to 24 half-points (12 pt); any other is capped
        // at 3276, so \fs10000 gives 1638 pt.
        halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : 24;
        break;
    case Word::Colour:
        colour = parameter;
        break;
    case Word::Background:
        background = parameter;
        break;
    }
    return true;
}

QTextCharFormat RtfCharacterProperties::format(const RtfFontTable &fonts, const RtfColourTable &colours) const
{
    QTextCharFormat format;
    // Symbol font text has become the Unicode characters it shows, which other fonts hold too.
    if (const RtfFontTable::Font *declared = fonts.font(font);
        declared && !declared->family.isEmpty() && declared->codePage != RtfTextDecoder::symbolCodePage)
        format.setFontFamilies({declared->family});
    // Half-points to points: 24 becomes 12.0, 25 becomes 12.5.
    format.setFontPointSize(halfPoints / 2.0);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeOut);
    format.setFontCapitalization(capitalization);
    // Normal leaves the vertical alignment unset rather than setting it explicitly.
    if (position == Position::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (position == Position::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Foreground and background are each set only when the table yields a valid colour,
    // independently of one another.
    if (const QColor foreground = colours.colour(colour); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor fill = colours.colour(background); fill.isValid())
        format.setBackground(fill);
    return format;
}
