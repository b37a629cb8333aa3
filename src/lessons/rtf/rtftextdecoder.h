#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <unordered_map>

// Turns the bytes of RTF text into characters by the code page of the font they are written in.
// Text in the Symbol font is mapped to the Greek letters and signs it shows, so that formulas read
// the same where that font is not installed.
class RtfTextDecoder
{
public:
    // Windows' number for "the Symbol font's own encoding".
    static constexpr int symbolCodePage = 42;
    // What text with no font, or a font of the default character set, is written in.
    static constexpr int russianCodePage = 1251;

    // The code page of a \fcharset number; `documentCodePage` for the default character set.
    static int codePageOfCharset(int charset, int documentCodePage);
    // The character a Symbol font byte shows, and the one \uN gives for Word's private-use form
    // of it (U+F020..U+F0FF); other values stay as they are.
    static char16_t symbolCharacter(char16_t code);

    QString decode(QByteArrayView bytes, int codePage);

private:
    QStringDecoder *decoderFor(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};
