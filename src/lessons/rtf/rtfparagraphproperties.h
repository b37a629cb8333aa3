#pragma once

#include <QByteArrayView>
#include <QTextBlockFormat>

// The paragraph formatting RTF keeps while it reads: alignment, indents and spacing in twips,
// and how deep in tables the paragraph lies (0 outside, 1 in a table, 2 in a table nested in a
// cell, ...). \pard returns to the defaults.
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
    int tableDepth = 0;
    // Paragraphs a page break comes before.
    bool pageBreakBefore = false;

    // No writer nests tables deeper; a deeper \itap counts as this.
    static constexpr int maximumTableDepth = 8;

    // Applies one paragraph formatting word; false when `word` is none.
    bool apply(QByteArrayView word, bool hasParameter, int parameter);
    QTextBlockFormat format() const;

    bool operator==(const RtfParagraphProperties &) const = default;
};
