#pragma once

#include <QByteArrayView>

// One piece of RTF source.
struct RtfToken
{
    enum Kind {
        End,
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \word-12: `word`, and `parameter` when `hasParameter`
        ControlSymbol, // \~, \{, \*: the character in `symbol`
        HexByte,       // \'e0: the byte in `symbol`
        Text,          // a run of plain bytes in `word`
        Binary,        // the bytes that follow \binN, in `word`
    };

    Kind kind = End;
    QByteArrayView word;
    int parameter = 0;
    bool hasParameter = false;
    char symbol = 0;
};

// Cuts RTF source into tokens. Line breaks in the source carry no meaning and are dropped, except
// after a backslash, where they stand for \par. Numbers too long for an int saturate.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView source);

    RtfToken next();

private:
    RtfToken readControl();
    RtfToken readControlWord();

    QByteArrayView m_source;
    qsizetype m_position = 0;
};
