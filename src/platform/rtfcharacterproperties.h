#pragma once

#include <QByteArrayView>
#include <QFont>
#include <QTextCharFormat>

class RtfColourTable;
class RtfFontTable;

// The character formatting RTF keeps while it reads: what \b, \i, \ul, \fN, \fsN, \cfN and their
// kin have set in the current group.
struct RtfCharacterProperties
{
    enum class Position { Normal, Superscript, Subscript };

    int font = -1;
    int halfPoints = 24;
    int colour = -1;
    int background = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    QFont::Capitalization capitalization = QFont::MixedCase;
    Position position = Position::Normal;

    // Applies one character formatting word; false when `word` is none.
    bool apply(QByteArrayView word, bool hasParameter, int parameter);
    // Colours 0 and unknown ones, and unknown fonts, leave the viewer's own in place.
    QTextCharFormat format(const RtfFontTable &fonts, const RtfColourTable &colours) const;

    bool operator==(const RtfCharacterProperties &) const = default;
};
