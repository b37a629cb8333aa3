/*
 * Maps RTF paragraph control words onto RtfParagraphProperties and turns them into a
 * QTextBlockFormat. apply() looks the word up in a static table, where synonyms such as qj and qd,
 * or li and lin, share one Word. It stores the parameter as given, in twips. format() converts to
 * pixels only at the end. It picks the line-height mode from the sign of \sl and from \slmult.
 */
#include "rtfparagraphproperties.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

constexpr double twipsPerPixel = 15.0; // 1440 twips an inch, 96 pixels an inch
// 240 twips of line spacing make a single line.
constexpr double singleLineTwips = 240.0;

enum class Word {
    Reset, Left, Centre, Right, Justify, LeftIndent, RightIndent, FirstLineIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineSpacingMultiple, InTable, TableLevel, PageBreakBefore,
};

const Word *find(QByteArrayView word)
{
    static const std::unordered_map<std::string_view, Word> words = {
        {"pard", Word::Reset}, {"ql", Word::Left}, {"qc", Word::Centre}, {"qr", Word::Right},
        {"qj", Word::Justify}, {"qd", Word::Justify},
        {"li", Word::LeftIndent}, {"lin", Word::LeftIndent}, {"ri", Word::RightIndent},
        {"rin", Word::RightIndent}, {"fi", Word::FirstLineIndent},
        {"sb", Word::SpaceBefore}, {"sa", Word::SpaceAfter},
        {"sl", Word::LineSpacing}, {"slmult", Word::LineSpacingMultiple},
        {"intbl", Word::InTable}, {"itap", Word::TableLevel},
        {"pagebb", Word::PageBreakBefore},
    };
    // The word's bytes are viewed as a string_view for the lookup, so no string is built for each
    // control word.
    const auto found = words.find(std::string_view(word.data(), size_t(word.size())));
    return found == words.end() ? nullptr : &found->second;
}

double pixels(int twips)
{
    return twips / twipsPerPixel;
}

}

bool RtfParagraphProperties::apply(QByteArrayView word, bool hasParameter, int parameter)
{
    const Word *known = find(word);
    if (!known)
        return false;
    switch (*known) {
    case Word::Reset:
        *this = RtfParagraphProperties();
        break;
    case Word::Left:
        alignment = Qt::AlignLeft;
        break;
    case Word::Centre:
        alignment = Qt::AlignHCenter;
        break;
    case Word::Right:
        alignment = Qt::AlignRight;
        break;
    case Word::Justify:
        alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        // Indents and spacing store `parameter` even when hasParameter is false, and negative
        // values are kept as they are.
        leftIndent = parameter;
        break;
    case Word::RightIndent:
        rightIndent = parameter;
        break;
    case Word::FirstLineIndent:
        firstLineIndent = parameter;
        break;
    case Word::SpaceBefore:
        spaceBefore = parameter;
        break;
    case Word::SpaceAfter:
        spaceAfter = parameter;
        break;
    case Word::LineSpacing:
        lineSpacing = parameter;
        break;
    case Word::LineSpacingMultiple:
        // A bare \slmult, or any non-zero parameter, turns multiple mode on. \slmult0 turns it
        // off.
        lineSpacingMultiple = !hasParameter || parameter != 0;
        break;
    case Word::InTable:
        // \intbl only makes sure the depth is at least 1. It never lowers a depth that \itap
        // already set higher.
        tableDepth = std::max(tableDepth, 1);
        break;
    case Word::TableLevel:
        // For example, \itap0 leaves tables, \itap2 is a nested table, and \itap20 counts as 8.
        tableDepth = std::clamp(parameter, 0, maximumTableDepth);
        break;
    case Word::PageBreakBefore:
        pageBreakBefore = !hasParameter || parameter != 0;
        break;
    }
    return true;
}

QTextBlockFormat RtfParagraphProperties::format() const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // For example, \li720 gives 720 / 15 = 48 pixels. \fi-360 gives a hanging first line of -24
    // pixels.
    format.setLeftMargin(pixels(leftIndent));
    format.setRightMargin(pixels(rightIndent));
    format.setTextIndent(pixels(firstLineIndent));
    format.setTopMargin(pixels(spaceBefore));
    format.setBottomMargin(pixels(spaceAfter));
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Positive spacing is "at least", negative "exactly"; with \slmult1 it counts lines.
    if (lineSpacing > 0 && lineSpacingMultiple)
        format.setLineHeight(lineSpacing * 100.0 / singleLineTwips, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        format.setLineHeight(pixels(lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (lineSpacing < 0)
        format.setLineHeight(pixels(-lineSpacing), QTextBlockFormat::FixedHeight);
    return format;
}
