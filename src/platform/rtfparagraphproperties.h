#pragma once

#include <QByteArrayView>
#include <QTextBlockFormat>

// The paragraph formatting RTF keeps while it reads: alignment, indents and spacing in twips,
// and whether the paragraph lies in a table. \pard returns to the defaults.
struct RtfParagraphProperties
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    bool inTable = false;

    // Applies one paragraph formatting word; false when `word` is none.
    bool apply(QByteArrayView word, bool hasParameter, int parameter);
    QTextBlockFormat format() const;

    bool operator==(const RtfParagraphProperties &) const = default;
};
