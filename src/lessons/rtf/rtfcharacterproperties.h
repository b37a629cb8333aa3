#pragma once

#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

class RtfColourTable;
class RtfFontTable;

// The character formatting RTF keeps while it reads: what \b, \i, \ul, \fN, \fsN, \cfN and their
// kin have set in the current group, and the target of the hyperlink the text lies in.
struct RtfCharacterProperties
{
    enum class Position { Normal, Superscript, Subscript };

    int font = -1;
    int halfPoints = 24;
    int colour = -1;
    int background = -1;
    // How far \upN (positive) or \dnN (negative) moves the text from the baseline, in half points.
    int raise = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QFont::Capitalization capitalization = QFont::MixedCase;
    Position position = Position::Normal;
    QString link;

    // Applies one character formatting word; false when `word` is none.
    bool apply(QByteArrayView word, bool hasParameter, int parameter);
    // Colours 0 and unknown ones, and unknown fonts, leave the viewer's own in place. Link text
    // the document gives no colour or underline of its own is shown blue and underlined.
    QTextCharFormat format(const RtfFontTable &fonts, const RtfColourTable &colours) const;

    bool operator==(const RtfCharacterProperties &) const = default;
};
