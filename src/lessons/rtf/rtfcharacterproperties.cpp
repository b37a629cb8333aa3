/*
 * Gathers the character formatting that an RTF reader collects word by word and turns it into a Qt
 * character format. apply looks each control word up in a fixed table that maps several spellings
 * to one kind, sets the matching field from the word's number and tells whether it knew the word.
 * format reads those fields, resolves the font and colour numbers through the document's tables
 * and adds the look of a link when one is set.
 */
#include "rtfcharacterproperties.h"

#include "rtfcolourtable.h"
#include "rtffonttable.h"
#include "rtftextdecoder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

enum class Word {
    Bold, Italic, Underline, DottedUnderline, DashedUnderline, DashDotUnderline, DashDotDotUnderline,
    WaveUnderline, UnderlineNone, StrikeOut, Hidden, Caps, SmallCaps, Superscript, Subscript,
    NoSuperSub, Up, Down, Font, Size, Colour, Background,
};

// The table is built once, on the first call. Several spellings lead to one kind, for example
// every underline word with a thick or double form gives the same style as its plain form. A word
// not in the table gives null.
const Word *find(QByteArrayView word)
{
    static const std::unordered_map<std::string_view, Word> words = {
        {"b", Word::Bold}, {"i", Word::Italic},
        {"ul", Word::Underline}, {"uldb", Word::Underline}, {"ulth", Word::Underline}, {"ulw", Word::Underline},
        {"uld", Word::DottedUnderline}, {"ulthd", Word::DottedUnderline},
        {"uldash", Word::DashedUnderline}, {"ulthdash", Word::DashedUnderline},
        {"ulldash", Word::DashedUnderline}, {"ulthldash", Word::DashedUnderline},
        {"uldashd", Word::DashDotUnderline}, {"ulthdashd", Word::DashDotUnderline},
        {"uldashdd", Word::DashDotDotUnderline}, {"ulthdashdd", Word::DashDotDotUnderline},
        {"ulwave", Word::WaveUnderline}, {"ulhwave", Word::WaveUnderline}, {"ululdbwave", Word::WaveUnderline},
        {"ulnone", Word::UnderlineNone},
        {"strike", Word::StrikeOut}, {"striked", Word::StrikeOut}, {"v", Word::Hidden},
        {"caps", Word::Caps}, {"scaps", Word::SmallCaps},
        {"super", Word::Superscript}, {"sub", Word::Subscript}, {"nosupersub", Word::NoSuperSub},
        {"up", Word::Up}, {"dn", Word::Down},
        {"f", Word::Font}, {"fs", Word::Size},
        {"cf", Word::Colour}, {"cb", Word::Background}, {"highlight", Word::Background},
        {"chcbpat", Word::Background},
    };
    const auto found = words.find(std::string_view(word.data(), size_t(word.size())));
    return found == words.end() ? nullptr : &found->second;
}

// Word's default for \up and \dn without a number: 3 points.
constexpr int defaultRaise = 6;
constexpr int largestRaise = 3276;

}

bool RtfCharacterProperties::apply(QByteArrayView word, bool hasParameter, int parameter)
{
    const Word *known = find(word);
    // An unknown word leaves every property as it was, and the false result tells the caller that
    // this word was not handled here.
    if (!known)
        return false;
    // \b turns bold on, \b0 off; the same for every toggle.
    const bool on = !hasParameter || parameter != 0;
    const auto underlineWith = [&](QTextCharFormat::UnderlineStyle style) {
        underline = on ? style : QTextCharFormat::NoUnderline;
    };
    const auto moveTo = [&](Position moved) { position = on ? moved : Position::Normal; };
    const int distance = std::clamp(hasParameter ? parameter : defaultRaise, 0, largestRaise);
    switch (*known) {
    case Word::Bold:
        bold = on;
        break;
    case Word::Italic:
        italic = on;
        break;
    case Word::Underline:
        underlineWith(QTextCharFormat::SingleUnderline);
        break;
    case Word::DottedUnderline:
        underlineWith(QTextCharFormat::DotLine);
        break;
    case Word::DashedUnderline:
        underlineWith(QTextCharFormat::DashUnderline);
        break;
    case Word::DashDotUnderline:
        underlineWith(QTextCharFormat::DashDotLine);
        break;
    case Word::DashDotDotUnderline:
        underlineWith(QTextCharFormat::DashDotDotLine);
        break;
    case Word::WaveUnderline:
        underlineWith(QTextCharFormat::WaveUnderline);
        break;
    case Word::UnderlineNone:
        underline = QTextCharFormat::NoUnderline;
        break;
    case Word::StrikeOut:
        strikeOut = on;
        break;
    case Word::Hidden:
        hidden = on;
        break;
    case Word::Caps:
        capitalization = on ? QFont::AllUppercase : QFont::MixedCase;
        break;
    case Word::SmallCaps:
        capitalization = on ? QFont::SmallCaps : QFont::MixedCase;
        break;
    case Word::Superscript:
        moveTo(Position::Superscript);
        break;
    case Word::Subscript:
        moveTo(Position::Subscript);
        break;
    case Word::NoSuperSub:
        // \nosupersub returns the text to normal height, whatever its number.
        position = Position::Normal;
        break;
    case Word::Up:
        raise = distance;
        break;
    case Word::Down:
        raise = -distance;
        break;
    case Word::Font:
        font = parameter;
        break;
    case Word::Size:
        // The size is counted in half-points. \fs with no number, zero or a negative number gives
        // 24, which is 12 points, and larger numbers are cut down to 3276.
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
    // Half-points become points: \fs24 gives 12.0 and \fs21 gives 10.5.
    format.setFontPointSize(halfPoints / 2.0);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setUnderlineStyle(underline);
    format.setFontStrikeOut(strikeOut);
    format.setFontCapitalization(capitalization);
    if (position == Position::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (position == Position::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Qt counts the shift in percent of the font's height.
    if (raise != 0)
        format.setBaselineOffset(raise * 100.0 / halfPoints);
    QColor foreground = colours.colour(colour);
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
        // A link with no valid colour of its own is shown blue.
        if (!foreground.isValid())
            foreground = QColor(0, 0, 255);
        // A link that is not underlined gets a single underline, but a style set by a word stays.
        if (underline == QTextCharFormat::NoUnderline)
            format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    }
    // A colour number that the table does not resolve to a valid colour leaves the foreground
    // unset.
    if (foreground.isValid())
        format.setForeground(foreground);
    // The background is set in the same way, only when the table gives a valid colour.
    if (const QColor fill = colours.colour(background); fill.isValid())
        format.setBackground(fill);
    return format;
}
