/*
 * Checks RtfReader by feeding it RTF byte strings, fixture files and sample lessons, then
 * comparing what lands in a QTextDocument: paragraph text, character and paragraph formats, table
 * shapes, pictures, footnotes and links. Helpers in the anonymous namespace turn a document into
 * strings that are easy to compare. paragraphs() joins every block, describe() shortens a
 * character format, shape() and tableShapesOf() write tables with their nesting, and
 * pictureSizes() pairs each picture's shown size with its decoded one. Most cases are data-driven:
 * each _data slot lists rows, and the slot of the same name fetches one row, reads it into a fresh
 * document and compares. File-based cases depend on directories named by compile-time macros.
 */
#include "apperror.h"
#include "rtfreader.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

using Sizes = QList<QSizeF>;

namespace {

// Joins a fixture name to the directory given at build time by ORBIKAN_TEST_DATA. The name may
// carry a subdirectory, as in rtf/writer_formatting.rtf.
QString fixturePath(const QString &name)
{
    return QStringLiteral(ORBIKAN_TEST_DATA "/") + name;
}

// Fills the caller's document and returns its address, so a test can read and inspect in one
// expression, as in paragraphs(*read(rtf, document)). The pointer stays valid because the document
// belongs to the caller.
QTextDocument *read(const QByteArray &rtf, QTextDocument &document)
{
    RtfReader::read(rtf, document);
    return &document;
}

// Every paragraph's text in document order, those in table cells included.
QString paragraphs(const QTextDocument &document)
{
    // begin() and next() walk blocks in order through every frame, so each cell paragraph gets its
    // own line. So do the empty blocks a document keeps before and after a table at its start or
    // end, which is why many expected strings begin or end with a newline.
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts.join(u'\n');
}

// Searches case-sensitively from position 0. The cursor selects the first match and is null when
// the word is absent.
QTextCursor find(const QTextDocument &document, const QString &word)
{
    return document.find(word, 0, QTextDocument::FindCaseSensitively);
}

QTextCharFormat formatOf(const QTextDocument &document, const QString &word)
{
    QTextCursor cursor = find(document, word);
    // A cursor's charFormat() is the format of the character just before its position. Stepping
    // one past the match's start therefore yields the format of the word's first character, not of
    // whatever precedes the word.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

QString cellText(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    // Selecting from the cell's first to its last cursor position takes the whole cell.
    // selectedText() writes paragraph breaks inside that range as U+2029, which is how a
    // two-paragraph cell compares in tablesGrowRowByRow.
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

QList<QTextTable *> tables(const QTextDocument &document)
{
    QList<QTextTable *> found;
    // Only frames directly under the root frame are examined, so a table nested in a cell is not
    // listed here. shape() reaches nested tables through each table's own child frames.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            found << table;
    }
    return found;
}

QList<QTextImageFormat> images(const QTextDocument &document)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A picture is a fragment with an image char format. Collecting them block by block lists
        // every picture in document order, including those in table cells.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                found << fragment.fragment().charFormat().toImageFormat();
        }
    }
    return found;
}

QByteArray pngHex()
{
    // Builds a 4 by 2 red picture as hex text, the form RTF uses for \pict data. Expected sizes
    // call it 4x2.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toHex();
}

// The PNG of pngHex() with another size in its header: a picture that says it is huge without
// being so, and is never decoded when it is past the budget.
QByteArray pngDeclaringHex(quint32 width, quint32 height)
{
    QByteArray png = QByteArray::fromHex(pngHex());
    // indexOf finds the IHDR chunk type. In PNG, the width follows it at +4 and the height at +8,
    // each as four big-endian bytes, and the chunk's 4-byte length comes just before it.
    const qsizetype header = png.indexOf("IHDR");
    for (int i = 0; i < 4; ++i) {
        // Byte i takes bits 24 - 8i and below, most significant first. For example, width 9000 is
        // written as 00 00 23 28.
        png[header + 4 + i] = char(width >> (24 - 8 * i));
        png[header + 8 + i] = char(height >> (24 - 8 * i));
    }
    // PNG's CRC-32 of the chunk's type and data.
    quint32 crc = 0xFFFFFFFFu;
    // The CRC runs from header over 17 bytes: the 4 type bytes plus IHDR's 13 data bytes.
    // Recomputing it leaves the declared size as the only change a decoder sees.
    for (qsizetype i = header; i < header + 17; ++i) {
        crc ^= quint8(png[i]);
        // Bitwise reflected CRC-32. The expression 0u - (crc & 1u) is all ones when the low bit is
        // set and zero otherwise, so the polynomial is XORed in only after a one bit is shifted
        // out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // After the final inversion, the result is stored big-endian at header + 17, right after the
    // 13 data bytes.
    crc = ~crc;
    for (int i = 0; i < 4; ++i)
        png[header + 17 + i] = char(crc >> (24 - 8 * i));
    return png.toHex();
}

QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixturePath(name));
    // An unreadable file yields an empty array instead of stopping the test. A missing fixture
    // therefore shows up as a failed comparison in the row that uses it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The character formatting a reader notices, in short: "b i u:wave s sup caps fg:#ff0000 ...";
// the size only when it is not 12 points.
QString describe(const QTextCharFormat &format)
{
    QStringList parts;
    // Any weight at or above QFont::Bold prints as b.
    if (format.fontWeight() >= QFont::Bold)
        parts << u"b"_qs;
    if (format.fontItalic())
        parts << u"i"_qs;
    static const QHash<int, QString> underlines = {
        {QTextCharFormat::SingleUnderline, u"u"_qs}, {QTextCharFormat::DotLine, u"u:dot"_qs},
        {QTextCharFormat::DashUnderline, u"u:dash"_qs}, {QTextCharFormat::DashDotLine, u"u:dashdot"_qs},
        {QTextCharFormat::DashDotDotLine, u"u:dashdotdot"_qs}, {QTextCharFormat::WaveUnderline, u"u:wave"_qs},
    };
    if (underlines.contains(format.underlineStyle()))
        parts << underlines[format.underlineStyle()];
    if (format.fontStrikeOut())
        parts << u"s"_qs;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << u"sup"_qs;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << u"sub"_qs;
    if (format.baselineOffset() != 0)
        parts << u"raise:%1"_qs.arg(format.baselineOffset());
    if (format.fontCapitalization() == QFont::AllUppercase)
        parts << u"caps"_qs;
    if (format.fontCapitalization() == QFont::SmallCaps)
        parts << u"scaps"_qs;
    // Text with no \fs is expected at 12 points, as the defaults rows of characterFormat show, so
    // only other sizes are named.
    if (format.fontPointSize() != 12)
        parts << u"pt:%1"_qs.arg(format.fontPointSize());
    // Uses hasProperty rather than the colour value, so "no colour set" and "a colour set" always
    // differ. The automatic colour \cf0 must leave the property unset.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << u"fg:"_qs + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << u"bg:"_qs + format.background().color().name();
    if (format.isAnchor())
        parts << u"link:"_qs + format.anchorHref();
    return parts.join(u' ');
}

// A table as rows x columns, and each table nested in one of its cells after it:
// "3x2[2,1:2x2]".
QString shape(const QTextTable &table)
{
    // Writes rows and columns first, then each nested table as [row,column:shape]. The recursion
    // puts deeper tables inside the brackets, as in 1x1[0,0:1x1[0,0:1x1]].
    QString text = u"%1x%2"_qs.arg(table.rows()).arg(table.columns());
    for (QTextFrame *frame : table.childFrames()) {
        if (auto *nested = qobject_cast<QTextTable *>(frame)) {
            // The position one before a nested table's first position lies in the outer cell that
            // holds it. That cell gives the row and column reported.
            const QTextTableCell cell = table.cellAt(nested->firstPosition() - 1);
            text += u"[%1,%2:%3]"_qs.arg(cell.row()).arg(cell.column()).arg(shape(*nested));
        }
    }
    return text;
}

QString tableShapesOf(const QTextDocument &document)
{
    QStringList shapes;
    // Lists top-level tables only, separated by spaces, as in 1x1 1x1 for two tables apart. The
    // result is an empty string when the document has no table.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            shapes << shape(*table);
    }
    return shapes.join(u' ');
}

// Each picture as shown size, decoded size, and "?" when it is a stand-in, "!" when it is one for
// a picture past the lesson's budget: "100x50/100x50?".
QStringList pictureSizes(const QTextDocument &document)
{
    // Sizes are printed through QString::arg of doubles, so fractional pixel sizes such as 1699/15
    // appear unrounded.
    const auto size = [](QSizeF value) { return u"%1x%2"_qs.arg(value.width()).arg(value.height()); };
    QStringList found;
    for (const QTextImageFormat &image : images(document)) {
        const QImage decoded = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        // The shown size comes from the image format's width and height. The decoded size comes
        // from the image the document holds under the picture's name. Suffix ? marks a tool tip
        // equal to missingPictureText, and ! marks one equal to tooManyPicturesText.
        found << size({image.width(), image.height()}) + u'/' + size(decoded.size())
                     + (image.toolTip() == RtfReader::missingPictureText ? u"?"_qs : QString())
                     + (image.toolTip() == RtfReader::tooManyPicturesText ? u"!"_qs : QString());
    }
    return found;
}

}

// Each private slot is a QtTest case, run in declaration order. A slot ending in _data supplies
// rows to the slot of the same name, which takes its columns with QFETCH.
class RtfReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void characterEffects();
    void paragraphFormat_data();
    void paragraphFormat();
    void lineSpacing_data();
    void lineSpacing();
    void tablesGrowRowByRow();
    void tableShapes_data();
    void tableShapes();
    void cellsKeepTheirFormatting();
    void pictures_data();
    void pictures();
    void characterWords_data();
    void characterWords();
    void paragraphStyles_data();
    void paragraphStyles();
    void pageBreak();
    void footnotes_data();
    void footnotes();
    void hyperlinks_data();
    void hyperlinks();
    void bookmarksAreAnchors();
    void survivesMalformedInput_data();
    void survivesMalformedInput();
    void garbageIsReadToTheEnd();
    void fixtures_data();
    void fixtures();
    void fixtureFormatting_data();
    void fixtureFormatting();
    void sampleLessons_data();
    void sampleLessons();
    void wordLesson();
    void plainTextFile();
    void missingFileLeavesDocument();
};

void RtfReaderTest::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // Each row pairs RTF bytes with the paragraphs() text expected, with lines joined by a
    // newline.
    QTest::newRow("paragraphs") << QByteArray(R"({\rtf1 Hello\par World})") << u"Hello\nWorld"_qs;
    // A \par that closes the last paragraph adds no block, while two marks in a row leave one
    // empty paragraph between them.
    QTest::newRow("a final mark opens no empty paragraph") << QByteArray(R"({\rtf1 a\par})") << u"a"_qs;
    QTest::newRow("two marks leave an empty paragraph") << QByteArray(R"({\rtf1 a\par\par b})") << u"a\n\nb"_qs;
    // \line stays inside its paragraph as U+2028, so paragraphs() does not split it.
    QTest::newRow("line break in a paragraph") << QByteArray(R"({\rtf1 a\line b})") << u"a\u2028b"_qs;
    QTest::newRow("source line breaks mean nothing") << QByteArray("{\\rtf1 a\r\nb}") << u"ab"_qs;
    // A backslash followed by a source line break acts as a paragraph mark, unlike a bare CR LF,
    // which is ignored.
    QTest::newRow("backslash before a line break ends a paragraph") << QByteArray("{\\rtf1 a\\\r\nb}") << u"a\nb"_qs;
    // The first space after \b ends the control word and is consumed. The second space is text.
    QTest::newRow("a control word takes one space") << QByteArray(R"({\rtf1\b  two})") << u" two"_qs;
    QTest::newRow("Windows-1251 by \\ansicpg")
        << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})") << u"Привет"_qs;
    // With no \ansicpg and no font character set, both \'hh escapes and raw high bytes are read as
    // code page 1251.
    QTest::newRow("Windows-1251 when nothing says otherwise") << QByteArray(R"({\rtf1 \'e0})") << u"а"_qs;
    QTest::newRow("Windows-1251 bytes written as they are") << QByteArray("{\\rtf1 \xe0\xe1}") << u"аб"_qs;
    // \fcharset0 and \fcharset204 decode the same byte differently. The font selected at each byte
    // wins over \ansicpg.
    QTest::newRow("the font's character set decides")
        << QByteArray(R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}}\f0\'e0\f1\'e0})")
        << u"àа"_qs;
    // A double-byte character set whose lead and trail bytes arrive as two separate \'hh escapes
    // must be joined into one character.
    QTest::newRow("two-byte code page across escapes")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0\'82\'a0})") << u"あ"_qs;
    QTest::newRow("Unicode, its fallback skipped") << QByteArray(R"({\rtf1\uc1\u1087\'3f\u1088?})") << u"пр"_qs;
    QTest::newRow("two-character fallback") << QByteArray(R"({\rtf1\uc2\u1087??x})") << u"пx"_qs;
    QTest::newRow("fallback ends with its group") << QByteArray(R"({\rtf1\uc3{\u1087?}x})") << u"пx"_qs;
    QTest::newRow("\\uc restored after a group") << QByteArray(R"({\rtf1{\uc0 a}\u1087?})") << u"aп"_qs;
    QTest::newRow("negative Unicode") << QByteArray(R"({\rtf1\u-3913?})") << u"\uF0B7"_qs;
    // In a font named Symbol with \fcharset2, letters, bytes and that private-use code map to
    // Greek letters and signs. The next row shows that another \fcharset2 font keeps the byte's
    // own character.
    QTest::newRow("Symbol font shows Greek and signs")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Times;}{\f1\ftech\fcharset2 Symbol;}}\f1 a\'b3\u-3913?})")
        << u"α≥•"_qs;
    QTest::newRow("other symbol fonts keep their bytes")
        << QByteArray(R"({\rtf1{\fonttbl{\f1\fcharset2 Wingdings;}}\f1 J})") << u"J"_qs;
    QTest::newRow("escaped braces and backslash") << QByteArray(R"({\rtf1 \{a\}\\})") << u"{a}\\"_qs;
    QTest::newRow("special characters")
        << QByteArray(R"({\rtf1 a\~b\emdash c\ldblquote d\rdblquote\tab e\-f\_g})")
        << u"a\u00A0b\u2014c\u201Cd\u201D\te\u00ADf\u2011g"_qs;
    // Document info, the stylesheet, headers, footers and unknown \* destinations produce no text.
    QTest::newRow("what a viewer does not show")
        << QByteArray(R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F}{\*\unknown U}body})")
        << u"body"_qs;
    QTest::newRow("a page break starts a paragraph") << QByteArray(R"({\rtf1 a\page b})") << u"a\nb"_qs;
    QTest::newRow("two-byte fallback of \\u as one \\'hh each")
        << QByteArray(R"({\rtf1\uc2\u1087\'82\'a0x})") << u"пx"_qs;
    // A control word, here \emdash, also counts as one fallback unit and shows nothing.
    QTest::newRow("a control word counts as fallback") << QByteArray(R"({\rtf1\uc1\u1087\emdash x})") << u"пx"_qs;
    QTest::newRow("\\ansicpg decides text without a font") << QByteArray(R"({\rtf1\ansicpg1252 \'e0})") << u"à"_qs;
    // \deff1 makes font 1's character set apply before any \f, overriding \ansicpg1252 for the
    // \'e0.
    QTest::newRow("the default font's character set decides")
        << QByteArray(R"({\rtf1\ansicpg1252\deff1{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}}\'e0})")
        << u"а"_qs;
    QTest::newRow("Greek font") << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset161 Arial;}}\f0\'e1})") << u"α"_qs;
    // The \pard\plain inside the list text group must not reset the surrounding cell paragraph.
    // The empty first and last lines are the blocks around the table.
    QTest::newRow("list text does not change its paragraph")
        << QByteArray(R"({\rtf1\trowd\cellx1000\pard\intbl{\listtext\pard\plain 1.\tab}a\cell\row})") << u"\n1.\ta\n"_qs;
    QTest::newRow("a field shows its result")
        << QByteArray(R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}})") << u"link"_qs;
    // Old-style \pntext shows as text, while \pn definition groups yield nothing. The next row
    // checks the same for \listtext and the \*\listtable groups.
    QTest::newRow("list numbers kept, their definition skipped")
        << QByteArray(R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody{\pntxta .}}item\par{\pn{\pntxtb -}}x})")
        << u"1.\titem\nx"_qs;
    QTest::newRow("Word's list text, the list table skipped")
        << QByteArray(R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'02\'00.;}}}}{\listtext 2.\tab}item})")
        << u"2.\titem"_qs;
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b})") << u"ab"_qs;
    // \bin4 takes the next four bytes as data, braces included, so the group closes at the right
    // place and only x follows.
    QTest::newRow("binary data with braces in it")
        << QByteArray(R"({\rtf1{\*\blob\bin4 {}}\}x})") << u"x"_qs;
    // In a shape, the \shptxt text is shown, while property names and values and the \shprslt
    // result are not.
    QTest::newRow("text box of a shape shown, its settings not")
        << QByteArray(R"({\rtf1{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}{\shptxt box}}{\shprslt result}}})")
        << u"box"_qs;
    // Text after the outer group closes is ignored, and a document cut off inside a group keeps
    // what was read before the cut.
    QTest::newRow("text after the document") << QByteArray(R"({\rtf1 a}b)") << u"a"_qs;
    QTest::newRow("document cut short") << QByteArray(R"({\rtf1 cut {\b short)") << u"cut short"_qs;
}

void RtfReaderTest::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    QCOMPARE(paragraphs(*read(rtf, document)), text);
}

void RtfReaderTest::characterFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("family");
    // Font 0 has no character set, and font 1 has \fcharset204. Colour entry 0 is the empty
    // automatic colour and entry 1 is red.
    const QByteArray fonts = R"({\fonttbl{\f0 Times New Roman;}{\f1\fcharset204 Arial;}})";
    const QByteArray colours = R"({\colortbl;\red255\green0\blue0;})";
    QTest::newRow("defaults") << QByteArray(R"({\rtf1 plain})") << u"plain"_qs
                              << false << false << false << 12.0 << QColor() << QString();
    QTest::newRow("bold, italic, underline")
        << QByteArray(R"({\rtf1\b\i\ul styled})") << u"styled"_qs << true << true << true << 12.0 << QColor() << QString();
    QTest::newRow("a group restores") << QByteArray(R"({\rtf1{\b\i\ul\fs40 x}plain})") << u"plain"_qs
                                      << false << false << false << 12.0 << QColor() << QString();
    QTest::newRow("zero turns off") << QByteArray(R"({\rtf1\b\i\b0\i0 off})") << u"off"_qs
                                    << false << false << false << 12.0 << QColor() << QString();
    QTest::newRow("\\ulnone") << QByteArray(R"({\rtf1\ul\ulnone off})") << u"off"_qs
                              << false << false << false << 12.0 << QColor() << QString();
    QTest::newRow("\\plain resets") << QByteArray(R"({\rtf1\b\i\ul\fs40\plain reset})") << u"reset"_qs
                                    << false << false << false << 12.0 << QColor() << QString();
    // \fs counts half points, so 29 gives 14.5 points.
    QTest::newRow("size in half points") << QByteArray(R"({\rtf1\fs29 big})") << u"big"_qs
                                         << false << false << false << 14.5 << QColor() << QString();
    QTest::newRow("colour from the table") << QByteArray(R"({\rtf1)" + colours + R"(\cf1 red})") << u"red"_qs
                                           << false << false << false << 12.0 << QColor(255, 0, 0) << QString();
    // \cf0 names the automatic entry and \cf7 an index past the table's end. Both must leave the
    // foreground unset, which the row expresses as an invalid QColor.
    QTest::newRow("automatic colour is the viewer's") << QByteArray(R"({\rtf1)" + colours + R"(\cf0 auto})")
                                                      << u"auto"_qs << false << false << false << 12.0 << QColor()
                                                      << QString();
    QTest::newRow("colour missing from the table") << QByteArray(R"({\rtf1)" + colours + R"(\cf7 none})")
                                                   << u"none"_qs << false << false << false << 12.0 << QColor()
                                                   << QString();
    // \deff0 applies font 0 before any \f, so the body text is set in Times New Roman.
    QTest::newRow("default font") << QByteArray(R"({\rtf1\deff0)" + fonts + R"(body})") << u"body"_qs
                                  << false << false << false << 12.0 << QColor() << u"Times New Roman"_qs;
    QTest::newRow("chosen font") << QByteArray(R"({\rtf1\deff0)" + fonts + R"(\f1 arial})") << u"arial"_qs
                                 << false << false << false << 12.0 << QColor() << u"Arial"_qs;
    // Symbol-font text is converted to Unicode, so no family is set and the family column is
    // empty.
    QTest::newRow("Symbol font text needs no Symbol font")
        << QByteArray(R"({\rtf1\deff0{\fonttbl{\f0 Times;}{\f1\fcharset2 Symbol;}}\f1 a})") << u"α"_qs
        << false << false << false << 12.0 << QColor() << QString();
    // \plain returns \f1 to the \deff font, not to no font at all.
    QTest::newRow("\\plain returns to the default font")
        << QByteArray(R"({\rtf1\deff0)" + fonts + R"(\f1\plain times})") << u"times"_qs
        << false << false << false << 12.0 << QColor() << u"Times New Roman"_qs;
}

void RtfReaderTest::characterFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, word);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(qreal, points);
    QFETCH(QColor, colour);
    QFETCH(QString, family);
    QTextDocument document;
    const QTextCharFormat format = formatOf(*read(rtf, document), word);
    // This compares equality with QFont::Bold, unlike describe(), so a heavier weight would count
    // as not bold here.
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    QCOMPARE(format.fontPointSize(), points);
    // An invalid expected colour means the foreground property must be absent, not merely black.
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), colour.isValid());
    if (colour.isValid())
        QCOMPARE(format.foreground().color(), colour);
    // value(0) gives an empty string when no family is set, which matches the empty family column.
    QCOMPARE(format.fontFamilies().toStringList().value(0), family);
}

void RtfReaderTest::characterEffects()
{
    QTextDocument document;
    // x comes before the groups, so its plain format can be compared against each effect.
    read(R"({\rtf1{\colortbl;\red0\green0\blue255;}x{\super sup}{\sub sub}{\strike struck}{\caps caps}{\highlight1 marked}})",
         document);
    QCOMPARE(formatOf(document, u"sup"_qs).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatOf(document, u"sub"_qs).verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(formatOf(document, u"x"_qs).verticalAlignment(), QTextCharFormat::AlignNormal);
    QVERIFY(formatOf(document, u"struck"_qs).fontStrikeOut());
    QCOMPARE(formatOf(document, u"caps"_qs).fontCapitalization(), QFont::AllUppercase);
    // \highlight1 indexes the colour table like \cf, giving entry 1's blue as the background.
    QCOMPARE(formatOf(document, u"marked"_qs).background().color(), QColor(0, 0, 255));
    QVERIFY(!formatOf(document, u"x"_qs).hasProperty(QTextFormat::BackgroundBrush));
}

void RtfReaderTest::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("leftMargin");
    QTest::addColumn<qreal>("textIndent");
    QTest::addColumn<qreal>("topMargin");
    QTest::addColumn<qreal>("bottomMargin");
    QTest::newRow("defaults") << QByteArray(R"({\rtf1 plain\par})") << u"plain"_qs << int(Qt::AlignLeft)
                              << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("centred") << QByteArray(R"({\rtf1\qc middle\par})") << u"middle"_qs << int(Qt::AlignHCenter)
                             << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("justified") << QByteArray(R"({\rtf1\qj even\par})") << u"even"_qs << int(Qt::AlignJustify)
                               << 0.0 << 0.0 << 0.0 << 0.0;
    // 720 twips at 15 twips per pixel is 48 pixels. \fi-360 gives a first-line indent of -24, a
    // hanging indent.
    QTest::newRow("hanging indent in twips") << QByteArray(R"({\rtf1\li720\fi-360 item\par})") << u"item"_qs
                                             << int(Qt::AlignLeft) << 48.0 << -24.0 << 0.0 << 0.0;
    // \sb240 and \sa120 twips become 16 and 8 pixels of space before and after.
    QTest::newRow("space before and after") << QByteArray(R"({\rtf1\sb240\sa120 spaced\par})") << u"spaced"_qs
                                            << int(Qt::AlignLeft) << 0.0 << 0.0 << 16.0 << 8.0;
    QTest::newRow("\\pard resets") << QByteArray(R"({\rtf1\qr\li720 a\par\pard b\par})") << u"b"_qs
                                   << int(Qt::AlignLeft) << 0.0 << 0.0 << 0.0 << 0.0;
    // \qr comes after start, yet the whole paragraph is right-aligned, because the properties in
    // force at \par apply to every character of the paragraph.
    QTest::newRow("the mark's properties cover the whole paragraph")
        << QByteArray(R"({\rtf1 start \qr end\par})") << u"start"_qs << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << 0.0;
    // A last paragraph with no closing \par still gets the properties set for it.
    QTest::newRow("last paragraph without a mark") << QByteArray(R"({\rtf1 a\par\qr last})") << u"last"_qs
                                                   << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << 0.0;
    // The \pard and \qr inside the group end with it, so b returns to the outer \qc.
    QTest::newRow("paragraph after a group keeps its own")
        << QByteArray(R"({\rtf1\qc{\pard\qr a\par}b\par})") << u"b"_qs << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0 << 0.0;
}

void RtfReaderTest::paragraphFormat()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, word);
    QFETCH(int, alignment);
    QFETCH(qreal, leftMargin);
    QFETCH(qreal, textIndent);
    QFETCH(qreal, topMargin);
    QFETCH(qreal, bottomMargin);
    QTextDocument document;
    const QTextBlockFormat format = find(*read(rtf, document), word).blockFormat();
    // The value is masked to the horizontal bits, so vertical alignment flags do not affect the
    // comparison.
    QCOMPARE(int(format.alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(format.leftMargin(), leftMargin);
    QCOMPARE(format.textIndent(), textIndent);
    QCOMPARE(format.topMargin(), topMargin);
    QCOMPARE(format.bottomMargin(), bottomMargin);
}

void RtfReaderTest::lineSpacing_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("type");
    QTest::addColumn<qreal>("height");
    QTest::newRow("none") << QByteArray(R"({\rtf1 a\par})") << int(QTextBlockFormat::SingleHeight) << 0.0;
    // \slmult1 makes \sl a multiple of a 240-twip single line. 360 / 240 is 1.5, stored as 150
    // percent.
    QTest::newRow("one and a half lines") << QByteArray(R"({\rtf1\sl360\slmult1 a\par})")
                                          << int(QTextBlockFormat::ProportionalHeight) << 150.0;
    // \slmult0 with a positive \sl sets a minimum height: 300 twips is 20 pixels.
    QTest::newRow("at least 20 pixels") << QByteArray(R"({\rtf1\sl300\slmult0 a\par})")
                                        << int(QTextBlockFormat::MinimumHeight) << 20.0;
    // A negative \sl means exactly that height; its magnitude, 300 twips, gives 20 pixels.
    QTest::newRow("exactly 20 pixels") << QByteArray(R"({\rtf1\sl-300 a\par})")
                                       << int(QTextBlockFormat::FixedHeight) << 20.0;
}

void RtfReaderTest::lineSpacing()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, type);
    QFETCH(qreal, height);
    QTextDocument document;
    const QTextBlockFormat format = find(*read(rtf, document), u"a"_qs).blockFormat();
    QCOMPARE(format.lineHeightType(), type);
    QCOMPARE(format.lineHeight(), height);
}

void RtfReaderTest::tablesGrowRowByRow()
{
    QTextDocument document;
    // The second row declares three cells where the first had two, so one table widens to three
    // columns and the first row's third cell stays empty. The \par inside a cell splits it into
    // two paragraphs.
    read(R"({\rtf1 before\par
\trowd\cellx1000\cellx2000\pard\intbl A\cell B\cell\row
\trowd\cellx1000\cellx2000\cellx3000\pard\intbl C\cell one\par two\cell E\cell\row
\pard after\par})",
         document);
    const QList<QTextTable *> found = tables(document);
    QCOMPARE(found.size(), 1);
    const QTextTable &table = *found.first();
    QCOMPARE(table.rows(), 2);
    QCOMPARE(table.columns(), 3);
    const QStringList cells{cellText(table, 0, 0), cellText(table, 0, 1), cellText(table, 0, 2),
                            cellText(table, 1, 0), cellText(table, 1, 1), cellText(table, 1, 2)};
    QCOMPARE(cells, (QStringList{u"A"_qs, u"B"_qs, QString(), u"C"_qs, u"one\u2029two"_qs, u"E"_qs}));
    // Paragraphs before and after the rows must lie outside the table.
    QVERIFY(!find(document, u"before"_qs).currentTable());
    QVERIFY(!find(document, u"after"_qs).currentTable());
    // No empty paragraph around the table, the empty cell kept.
    QCOMPARE(paragraphs(document), u"before\nA\nB\n\nC\none\ntwo\nE\nafter"_qs);
}

void RtfReaderTest::tableShapes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QString>("text");
    // \itap2 puts paragraphs at nesting level two, each \nestrow in \nesttableprops closes a row
    // of the inner table, and \itap1 returns to the outer cell. The \nonesttables groups add no
    // line, and the empty line after outer is the block before the nested table.
    QTest::newRow("a table nested in the second cell")
        << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl outer\cell
\pard\intbl\itap2 a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx500\cellx1000\nestrow}{\nonesttables\par}
\pard\intbl\itap2 c\nestcell d\nestcell{\*\nesttableprops\trowd\cellx500\cellx1000\nestrow}{\nonesttables\par}
\pard\intbl\itap1 after\cell\row\pard end\par})")
        << u"1x2[0,1:2x2]"_qs << u"\nouter\n\na\nb\nc\nd\nafter\nend"_qs;
    // Each \nestcell and \nestrow at a level closes the innermost table. \itap2 and then \itap1
    // climb back out, giving three one-cell tables inside each other.
    QTest::newRow("three levels")
        << QByteArray(R"({\rtf1\pard\intbl\itap3 deep\nestcell{\*\nesttableprops\nestrow}\pard\intbl\itap2\nestcell)"
                      R"({\*\nesttableprops\nestrow}\pard\intbl\itap1\cell\row})")
        << u"1x1[0,0:1x1[0,0:1x1]]"_qs << u"\n\n\ndeep\n\n\n"_qs;
    // \itap99999 is taken as the deepest level the reader builds. The expected shape nests eight
    // one-cell tables, with eight empty blocks on each side of x.
    QTest::newRow("\\itap beyond the deepest level counts as it")
        << QByteArray(R"({\rtf1\pard\intbl\itap99999 x\nestcell})") << u"1x1[0,0:1x1[0,0:1x1[0,0:1x1[0,0:1x1[0,0:"
                                                                        u"1x1[0,0:1x1[0,0:1x1]]]]]]]"_qs
        << QString(8, u'\n') + u'x' + QString(8, u'\n');
    // 100 \cell marks in one row. The table stops at 64 columns: cells one to 63 hold one x each,
    // and the last holds the remaining 37 as one run.
    QTest::newRow("rows wider than any lesson's")
        << QByteArray("{\\rtf1\\pard\\intbl " + QByteArray("x\\cell ").repeated(100) + "\\row}")
        << u"1x64"_qs << (u"\n"_qs + QStringList(63, u"x"_qs).join(u'\n') + u'\n' + QString(37, u'x') + u'\n');
    // A plain paragraph between two runs of rows ends the first table, so two separate top-level
    // tables appear.
    QTest::newRow("two tables apart") << QByteArray(R"({\rtf1\pard\intbl a\cell\row\pard b\par\pard\intbl c\cell\row})")
                                      << u"1x1 1x1"_qs << u"\na\nb\nc\n"_qs;
}

void RtfReaderTest::tableShapes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shapes);
    QFETCH(QString, text);
    QTextDocument document;
    read(rtf, document);
    QCOMPARE(tableShapesOf(document), shapes);
    QCOMPARE(paragraphs(document), text);
}

void RtfReaderTest::cellsKeepTheirFormatting()
{
    QTextDocument document;
    // The outer cell holds bold, centred text and a nested table whose cell holds red text.
    // Formats set inside cells must survive the creation of those cells.
    read(R"({\rtf1{\colortbl;\red255\green0\blue0;}\trowd\cellx1000\cellx2000\pard\intbl\qc{\b bold}\cell)"
         R"(\pard\intbl\itap2{\cf1 red}\nestcell{\*\nesttableprops\nestrow}\pard\intbl\itap1\cell\row})",
         document);
    QCOMPARE(describe(formatOf(document, u"bold"_qs)), u"b"_qs);
    QCOMPARE(find(document, u"bold"_qs).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(describe(formatOf(document, u"red"_qs)), u"fg:#ff0000"_qs);
    // The nested table's parent frame is the outer table, so red sits one level deeper than bold.
    QCOMPARE(find(document, u"red"_qs).currentTable()->parentFrame(), find(document, u"bold"_qs).currentTable());
}

void RtfReaderTest::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("text");
    // png is the 4x2 picture as hex, rawPng the same bytes for \bin, and jpeg a fixture file's
    // bytes as hex.
    const QByteArray png = pngHex();
    const QByteArray rawPng = QByteArray::fromHex(png);
    const QByteArray jpeg = fixtureBytes(u"picture_quadrants.jpg"_qs).toHex();
    // \picwgoal1500 and \pichgoal750 twips divided by 15 give 100x50 shown, while the bitmap stays
    // 4x2. The picture takes one U+FFFC in the text.
    QTest::newRow("PNG at its goal size in twips")
        << QByteArray(R"({\rtf1 a{\pict\pngblip\picw4\pich2\picwgoal1500\pichgoal750 )" + png + "}b}")
        << QStringList{u"100x50/4x2"_qs} << u"a\uFFFCb"_qs;
    // Without goal sizes, the picture's own 4x2 pixels are scaled by the percentages: 200 percent
    // of 4 is 8, and 50 percent of 2 is 1.
    QTest::newRow("PNG at its own size, scaled")
        << QByteArray(R"({\rtf1{\pict\pngblip\picscalex200\picscaley50 )" + png + "}}")
        << QStringList{u"8x1/4x2"_qs} << u"\uFFFC"_qs;
    // Scaling applies to goal sizes too: 100 at 50 percent is 50, and 50 at 200 percent is 100.
    QTest::newRow("goal size scaled") << QByteArray(R"({\rtf1{\pict\pngblip\picwgoal1500\pichgoal750\picscalex50)"
                                                    R"(\picscaley200 )" + png + "}}")
                                      << QStringList{u"50x100/4x2"_qs} << u"\uFFFC"_qs;
    // 750 and 570 twips give 50 by 38 pixels shown, and the decoded image is expected at that size
    // as well.
    QTest::newRow("JPEG decoded no larger than shown")
        << QByteArray(R"({\rtf1{\pict\jpegblip\picwgoal750\pichgoal570 )" + jpeg + "}}")
        << QStringList{u"50x38/50x38"_qs} << u"\uFFFC"_qs;
    // \bin followed by a byte count carries the raw picture bytes instead of hex.
    QTest::newRow("picture data after \\bin")
        << QByteArray(R"({\rtf1{\pict\pngblip\bin)" + QByteArray::number(rawPng.size()) + ' ' + rawPng + "}}")
        << QStringList{u"4x2/4x2"_qs} << u"\uFFFC"_qs;
    // The first PNG declares 9000x9000 in its header. It is shown at that size but held as a
    // 256x256 image marked with tooManyPicturesText, while the real 4x2 picture after it decodes
    // normally.
    QTest::newRow("past the lesson's budget: a stand-in, not decoded; the next still is")
        << QByteArray(R"({\rtf1{\pict\pngblip )" + pngDeclaringHex(9000, 9000) + R"(}{\pict\pngblip )" + png + "}}")
        << QStringList{u"9000x9000/256x256!"_qs, u"4x2/4x2"_qs} << u"\uFFFC\uFFFC"_qs;
    // Of the \shppict and \nonshppict pair, only the first is read, so one picture results.
    QTest::newRow("Word's pair: PNG shown, metafile left out")
        << QByteArray(R"({\rtf1{\*\shppict{\pict\pngblip )" + png + R"(}}{\nonshppict{\pict\wmetafile8 0100}}})")
        << QStringList{u"4x2/4x2"_qs} << u"\uFFFC"_qs;
    // The picture in the shape's pib property is shown, and the \shprslt copy is not added again.
    QTest::newRow("floating shape's picture shown once")
        << QByteArray(R"({\rtf1{\shp{\*\shpinst{\sp{\sn pib}{\sv {\pict\pngblip )" + png
                      + R"(}}}}{\shprslt{\pict\wmetafile8 0100}}}})")
        << QStringList{u"4x2/4x2"_qs} << u"\uFFFC"_qs;
    // The shape's box is 1500 by 750 twips (shpright minus shpleft, shpbottom minus shptop), which
    // is 100x50 pixels and overrides the picture's own 4x2. The fillBlip property adds no picture.
    QTest::newRow("shape's box decides, its fill is no picture")
        << QByteArray(R"({\rtf1{\shp{\*\shpinst\shpleft0\shptop-750\shpright1500\shpbottom0{\sp{\sn pib}{\sv {\pict)"
                      R"(\pngblip\picw4\pich2 )" + png + R"(}}}{\sp{\sn fillBlip}{\sv {\pict\pngblip ffd8ff}}}}}})")
        << QStringList{u"100x50/4x2"_qs} << u"\uFFFC"_qs;
    // A metafile is not decoded. Its image has the goal size and is marked with
    // missingPictureText, hence the trailing ?.
    QTest::newRow("metafile: a stand-in of its goal size")
        << QByteArray(R"({\rtf1 a{\pict\wmetafile8\picwgoal1500\pichgoal750 0100}b})")
        << QStringList{u"100x50/100x50?"_qs} << u"a\uFFFCb"_qs;
    QTest::newRow("metafile scaled")
        << QByteArray(R"({\rtf1{\pict\wmetafile8\picwgoal1500\pichgoal750\picscalex50\picscaley200 0100}})")
        << QStringList{u"50x100/50x100?"_qs} << u"\uFFFC"_qs;
    // For this metafile, \picw and \pich are hundredths of a millimetre. 2540 is 25.4 mm, one inch
    // or 96 pixels, and 1270 gives 48.
    QTest::newRow("metafile sized in hundredths of a millimetre")
        << QByteArray(R"({\rtf1{\pict\emfblip\picw2540\pich1270 0100}})") << QStringList{u"96x48/96x48?"_qs}
        << u"\uFFFC"_qs;
    // A PNG that fails to decode keeps its declared \picw and \pich of 4x2, with a marked image of
    // that size.
    QTest::newRow("broken PNG keeps its size") << QByteArray(R"({\rtf1{\pict\pngblip\picw4\pich2 89504e47ff}})")
                                               << QStringList{u"4x2/4x2?"_qs} << u"\uFFFC"_qs;
    // A broken JPEG with no declared size falls back to 32 by 32.
    QTest::newRow("broken JPEG of no size") << QByteArray(R"({\rtf1{\pict\jpegblip ffd8ffe0}})")
                                            << QStringList{u"32x32/32x32?"_qs} << u"\uFFFC"_qs;
    // 2000000000 twips is expected to be shown clamped to 10000 pixels wide, with an image 256
    // wide, while 15 twips stays 1 pixel high.
    QTest::newRow("huge stand-in drawn small")
        << QByteArray(R"({\rtf1{\pict\wmetafile8\picwgoal2000000000\pichgoal15 0100}})")
        << QStringList{u"10000x1/256x1?"_qs} << u"\uFFFC"_qs;
}

void RtfReaderTest::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, pictures);
    QFETCH(QString, text);
    QTextDocument document;
    read(rtf, document);
    QCOMPARE(paragraphs(document), text);
    QCOMPARE(pictureSizes(document), pictures);
}

void RtfReaderTest::characterWords_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("formatting");
    // characterWords() puts each row's RTF after a colour table (1 red, 2 blue) and before the
    // word, then compares describe() of the word.
    QTest::newRow("\\b") << QByteArray(R"(\b)") << u"b"_qs;
    QTest::newRow("\\b0") << QByteArray(R"(\b\b0)") << QString();
    QTest::newRow("\\i0") << QByteArray(R"(\i\i0)") << QString();
    QTest::newRow("\\ul") << QByteArray(R"(\ul)") << u"u"_qs;
    QTest::newRow("\\ul0") << QByteArray(R"(\ul\ul0)") << QString();
    QTest::newRow("\\uldb") << QByteArray(R"(\uldb)") << u"u"_qs;
    QTest::newRow("\\ulw") << QByteArray(R"(\ulw)") << u"u"_qs;
    QTest::newRow("\\uld") << QByteArray(R"(\uld)") << u"u:dot"_qs;
    QTest::newRow("\\uldash") << QByteArray(R"(\uldash)") << u"u:dash"_qs;
    QTest::newRow("\\uldashd") << QByteArray(R"(\uldashd)") << u"u:dashdot"_qs;
    QTest::newRow("\\uldashdd") << QByteArray(R"(\uldashdd)") << u"u:dashdotdot"_qs;
    QTest::newRow("\\ulwave") << QByteArray(R"(\ulwave)") << u"u:wave"_qs;
    QTest::newRow("\\ulwave0") << QByteArray(R"(\ulwave\ulwave0)") << QString();
    QTest::newRow("\\ulnone") << QByteArray(R"(\uldash\ulnone)") << QString();
    QTest::newRow("\\strike") << QByteArray(R"(\strike)") << u"s"_qs;
    QTest::newRow("\\strike0") << QByteArray(R"(\strike\strike0)") << QString();
    QTest::newRow("\\super") << QByteArray(R"(\super)") << u"sup"_qs;
    QTest::newRow("\\super0") << QByteArray(R"(\super\super0)") << QString();
    QTest::newRow("\\sub") << QByteArray(R"(\sub)") << u"sub"_qs;
    QTest::newRow("\\nosupersub") << QByteArray(R"(\sub\nosupersub)") << QString();
    QTest::newRow("\\up: half points over the font's size") << QByteArray(R"(\up6)") << u"raise:25"_qs;
    QTest::newRow("\\up without a number") << QByteArray(R"(\fs48\up)") << u"raise:12.5 pt:24"_qs;
    // \dn lowers: 12 half points are 6 points, which is minus 50 percent of 12.
    QTest::newRow("\\dn") << QByteArray(R"(\dn12)") << u"raise:-50"_qs;
    QTest::newRow("\\up0") << QByteArray(R"(\up6\up0)") << QString();
    QTest::newRow("\\caps") << QByteArray(R"(\caps)") << u"caps"_qs;
    QTest::newRow("\\caps0") << QByteArray(R"(\caps\caps0)") << QString();
    QTest::newRow("\\scaps") << QByteArray(R"(\scaps)") << u"scaps"_qs;
    QTest::newRow("\\fs") << QByteArray(R"(\fs40)") << u"pt:20"_qs;
    QTest::newRow("\\cf") << QByteArray(R"(\cf1)") << u"fg:#ff0000"_qs;
    QTest::newRow("\\cb") << QByteArray(R"(\cb2)") << u"bg:#0000ff"_qs;
    // \highlight indexes the colour table like \cb, and \highlight0 removes the background again.
    QTest::newRow("\\highlight") << QByteArray(R"(\highlight2)") << u"bg:#0000ff"_qs;
    QTest::newRow("\\highlight0") << QByteArray(R"(\highlight2\highlight0)") << QString();
    // \plain clears every character property set before it. A closing brace does the same by
    // restoring the state from the group's start.
    QTest::newRow("\\plain") << QByteArray(R"(\b\i\ul\strike\super\caps\up6\fs40\cf1\cb2\plain)") << QString();
    QTest::newRow("a group's end") << QByteArray(R"({\b\i\ul\strike\super\caps\fs40\cf1\cb2})") << QString();
    QTest::newRow("all at once") << QByteArray(R"(\b\i\ulwave\strike\sub\scaps\fs20\cf1\highlight2)")
                                 << u"b i u:wave s sub scaps pt:10 fg:#ff0000 bg:#0000ff"_qs;
}

void RtfReaderTest::characterWords()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, formatting);
    QTextDocument document;
    // The space before word ends the row's last control word. The trimmed text must be word alone,
    // so no row may leak characters.
    read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})" + rtf + " word}", document);
    QCOMPARE(paragraphs(document).trimmed(), u"word"_qs);
    QCOMPARE(describe(formatOf(document, u"word"_qs)), formatting);
}

void RtfReaderTest::paragraphStyles_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("leftMargin");
    QTest::addColumn<qreal>("topMargin");
    QTest::addColumn<QString>("formatting");
    // Style 1 sets centring, a 720-twip left margin and 240 twips of space before, which are 48
    // and 16 pixels, plus bold 16-point characters. cs2 is a character style, and s3 carries \ts3.
    const QByteArray sheet = R"({\stylesheet{\ql Normal;}{\s1\qc\li720\sb240\b\fs32 heading 1;})"
                             R"({\*\cs2\i\ul Emphasis;}{\s3\ts3\qr table;}})";
    QTest::newRow("the style's paragraph and characters")
        << QByteArray(sheet + R"(\pard\s1 word\par)") << int(Qt::AlignHCenter) << 48.0 << 16.0 << u"b pt:16"_qs;
    // After \s1, \qr and \b0 override the style's centring and bold, while its margin and size
    // remain.
    QTest::newRow("words after the style win")
        << QByteArray(sheet + R"(\pard\plain\s1\qr\b0 word\par)") << int(Qt::AlignRight) << 48.0 << 16.0 << u"pt:16"_qs;
    QTest::newRow("a character style") << QByteArray(sheet + R"(\pard{\cs2 word}\par)") << int(Qt::AlignLeft) << 0.0
                                       << 0.0 << u"i u"_qs;
    // A stylesheet entry with \ts is a table style, so \s3 applies none of its \qr.
    QTest::newRow("a table style is no paragraph style")
        << QByteArray(sheet + R"(\pard\s3 word\par)") << int(Qt::AlignLeft) << 0.0 << 0.0 << QString();
    // \s9 is not in the sheet and leaves the \qc written before it in force.
    QTest::newRow("an undeclared style changes nothing")
        << QByteArray(sheet + R"(\pard\qc\s9 word\par)") << int(Qt::AlignHCenter) << 0.0 << 0.0 << QString();
    QTest::newRow("a style keeps the paragraph in its table")
        << QByteArray(sheet + R"(\trowd\cellx1000\pard\intbl\s1 word\cell\row)") << int(Qt::AlignHCenter) << 48.0
        << 16.0 << u"b pt:16"_qs;
}

void RtfReaderTest::paragraphStyles()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, alignment);
    QFETCH(qreal, leftMargin);
    QFETCH(qreal, topMargin);
    QFETCH(QString, formatting);
    QTextDocument document;
    read("{\\rtf1" + rtf + "}", document);
    // remove() drops the empty blocks a table adds, so every row must yield just word.
    QCOMPARE(paragraphs(document).remove(u'\n'), u"word"_qs);
    const QTextCursor word = find(document, u"word"_qs);
    QCOMPARE(int(word.blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(word.blockFormat().leftMargin(), leftMargin);
    QCOMPARE(word.blockFormat().topMargin(), topMargin);
    QCOMPARE(describe(formatOf(document, u"word"_qs)), formatting);
    // Rows whose RTF contains intbl must put word in a table; the others must not.
    QCOMPARE(bool(word.currentTable()), rtf.contains("intbl"));
}

void RtfReaderTest::pageBreak()
{
    QTextDocument document;
    read(R"({\rtf1\qc one\page two\par})", document);
    const QTextBlockFormat first = find(document, u"one"_qs).blockFormat();
    // The page break is recorded after the first paragraph, which keeps its own centring. The
    // paragraph after it has the default policy.
    QCOMPARE(first.pageBreakPolicy(), QTextFormat::PageBreak_AlwaysAfter);
    QCOMPARE(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(find(document, u"two"_qs).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

void RtfReaderTest::footnotes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // Each \chftn becomes the note's number. The notes are gathered after the body, following an
    // empty line, and the second note's \par splits it into two paragraphs.
    QTest::newRow("Word: the mark, then the note at the end under a rule")
        << QByteArray(R"({\rtf1 Text{\super\chftn}{\footnote\pard\plain{\super\chftn} First note.}, more)"
                      R"({\super\chftn}{\footnote\pard\plain{\super\chftn} Second\par note.\par}.\par})")
        << u"Text1, more2.\n\n1 First note.\n2 Second\nnote."_qs;
    // A note inside a \* group, which a reader may skip, is still collected.
    QTest::newRow("a note as an ignorable destination")
        << QByteArray(R"({\rtf1 a{\super\chftn{\*\footnote\chftn\pard\plain note}}b})") << u"a1b\n\n1note"_qs;
    // A note with no \chftn keeps the mark it writes itself.
    QTest::newRow("a mark of its own")
        << QByteArray(R"({\rtf1 a{\super *}{\footnote{\super *} note}})") << u"a*\n\n* note"_qs;
    // A note holding a table, and a note inside a table cell, both go to the end. The empty lines
    // are the blocks around the tables.
    QTest::newRow("a note's table") << QByteArray(R"({\rtf1 a{\footnote\pard\intbl x\cell\row}})")
                                    << u"a\n\n\nx\n"_qs;
    QTest::newRow("a note in a table cell") << QByteArray(R"({\rtf1\pard\intbl a{\footnote n}\cell\row})")
                                            << u"\na\n\n\nn"_qs;
    QTest::newRow("no notes, no rule") << QByteArray(R"({\rtf1 a})") << u"a"_qs;
}

void RtfReaderTest::footnotes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    QCOMPARE(paragraphs(*read(rtf, document)), text);
    // The rule is expected exactly when the RTF contains a footnote group. It is detected as a
    // block whose format carries a trailing horizontal ruler width.
    const bool hasRule = rtf.contains("footnote");
    bool ruleFound = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        ruleFound |= block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    QCOMPARE(ruleFound, hasRule);
}

void RtfReaderTest::hyperlinks_data()
{
    QTest::addColumn<QByteArray>("instruction");
    QTest::addColumn<QString>("formatting");
    // Each instruction goes into \fldinst of a field whose result is the word link. A link shows
    // as underline, foreground blue and the target as its anchor.
    QTest::newRow("an address") << QByteArray(R"(HYPERLINK "http://school.example/a")")
                                << u"u fg:#0000ff link:http://school.example/a"_qs;
    // \l names a bookmark, so the target becomes #part2.
    QTest::newRow("a bookmark") << QByteArray(R"(HYPERLINK \\l "part2")") << u"u fg:#0000ff link:#part2"_qs;
    // The argument of \o is a tool tip and is passed over in favour of the quoted address.
    QTest::newRow("a tool tip is no address")
        << QByteArray(R"(HYPERLINK \\o "tip" "http://school.example/b")")
        << u"u fg:#0000ff link:http://school.example/b"_qs;
    QTest::newRow("an address without quotes") << QByteArray(R"(HYPERLINK http://school.example/c )")
                                               << u"u fg:#0000ff link:http://school.example/c"_qs;
    // An instruction split across groups is joined before it is parsed.
    QTest::newRow("written in pieces") << QByteArray(R"({\rtlch HYPER}{LINK "http://school.example/d"})")
                                       << u"u fg:#0000ff link:http://school.example/d"_qs;
    // A field other than HYPERLINK shows only its result, with no link formatting.
    QTest::newRow("other fields are no links") << QByteArray(R"(PAGE)") << QString();
    QTest::newRow("a secure address") << QByteArray(R"(HYPERLINK "https://school.example/e")")
                                      << u"u fg:#0000ff link:https://school.example/e"_qs;
    QTest::newRow("a mail address") << QByteArray(R"(HYPERLINK "mailto:teacher@school.example")")
                                    << u"u fg:#0000ff link:mailto:teacher@school.example"_qs;
    // Whatever would run something, or open a file, is plain text.
    QTest::newRow("a script") << QByteArray(R"rtf(HYPERLINK "javascript:alert(1)")rtf") << QString();
    // Scheme matching ignores case, so a capitalised script scheme is refused like the lowercase
    // one.
    QTest::newRow("a script in capitals") << QByteArray(R"rtf(HYPERLINK "JavaScript:alert(1)")rtf") << QString();
    // Only web, secure web and mail addresses and # bookmarks become links. File URLs, program
    // paths and relative paths stay plain text.
    QTest::newRow("a file") << QByteArray(R"(HYPERLINK "file:///etc/passwd")") << QString();
    QTest::newRow("a program") << QByteArray(R"(HYPERLINK "C:\\Windows\\calc.exe")") << QString();
    QTest::newRow("a relative file") << QByteArray(R"(HYPERLINK "../../Users/7A/Ivanov.ini")") << QString();
    // An http address with no host after the scheme is refused too.
    QTest::newRow("a web address without a host") << QByteArray(R"(HYPERLINK "http:calc")") << QString();
}

void RtfReaderTest::hyperlinks()
{
    QFETCH(QByteArray, instruction);
    QFETCH(QString, formatting);
    QTextDocument document;
    // The result group starts with \plain, yet the link formatting still applies to link, so it is
    // applied for the field on top of the character state.
    read(R"({\rtf1 before {\field{\*\fldinst )" + instruction + R"(}{\fldrslt {\plain link}}} after})", document);
    QCOMPARE(paragraphs(document), u"before link after"_qs);
    QCOMPARE(describe(formatOf(document, u"link"_qs)), formatting);
    // The text after the field must carry no trace of the link's formatting.
    QCOMPARE(describe(formatOf(document, u"after"_qs)), QString());
}

void RtfReaderTest::bookmarksAreAnchors()
{
    QTextDocument document;
    // \bkmkstart gives the text that follows an anchor name, so the \l link's #part2 has a target.
    // The bookmark groups add no text.
    read(R"({\rtf1 {\field{\*\fldinst HYPERLINK \\l "part2"}{\fldrslt to part two}}\par
{\*\bkmkstart part2}{\*\bkmkend part2}Part two\par})", document);
    QCOMPARE(formatOf(document, u"to part two"_qs).anchorHref(), u"#part2"_qs);
    const QTextCharFormat place = formatOf(document, u"Part two"_qs);
    QVERIFY(place.isAnchor());
    QCOMPARE(place.anchorNames(), QStringList{u"part2"_qs});
    QCOMPARE(paragraphs(document), u"to part two\nPart two"_qs);
}

void RtfReaderTest::survivesMalformedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // 100000 opening braces exceed the nesting the reader keeps. Text at that depth is dropped,
    // and reading resumes for the text after the braces close.
    QTest::newRow("groups nested too deep") << "{\\rtf1 " + QByteArray(100000, '{') + "lost" + QByteArray(100000, '}') + " end}"
                                            << u" end"_qs;
    // A \bin count past the end of data stops there and keeps what came before.
    QTest::newRow("\\bin longer than the file") << QByteArray(R"({\rtf1 a\bin999 xyz)") << u"a"_qs;
    // A \' without hex digits shows nothing itself, and the z and b after it are read as text.
    QTest::newRow("\\' without digits") << QByteArray(R"({\rtf1 a\'zb})") << u"azb"_qs;
    QTest::newRow("backslash at the very end") << QByteArray(R"({\rtf1 a\)") << u"a"_qs;
    // The \u beyond any character is dropped with the byte that stands in for it.
    QTest::newRow("numbers too large") << QByteArray(R"({\rtf1\fs99999999999 a\u99999999999 bc})") << u"ac"_qs;
    QTest::newRow("negative \\uc") << QByteArray(R"({\rtf1\uc-5\u1087 x})") << u"пx"_qs;
    // Closing braces beyond the outer group end the document, so the b after them is not read.
    QTest::newRow("stray closing braces") << QByteArray(R"({\rtf1 a}}}b)") << u"a"_qs;
    QTest::newRow("\\'00 is no character") << QByteArray(R"({\rtf1 a\'00b})") << u"ab"_qs;
    QTest::newRow("a NUL byte is no character") << QByteArray("{\\rtf1 a\0b}", 11) << u"ab"_qs;
    QTest::newRow("\\u-1 is no character, its stand-in skipped") << QByteArray(R"({\rtf1 a\u-1?b})") << u"ab"_qs;
    QTest::newRow("\\u-2 is no character either") << QByteArray(R"({\rtf1 a\u-2?b})") << u"ab"_qs;
    QTest::newRow("\\u0 dropped with its stand-in") << QByteArray(R"({\rtf1 a\u0?b})") << u"ab"_qs;
    // An odd count of hex digits still leaves one picture in the text.
    QTest::newRow("odd number of hex digits") << QByteArray(R"({\rtf1{\pict\pngblip abc}x})") << u"\uFFFCx"_qs;
    // A \bin of enormous length takes the rest of the data, so b is lost, as in the shorter
    // overrun row.
    QTest::newRow("\\bin of a huge length") << QByteArray(R"({\rtf1 a{\bin99999999999 xyz}b})") << u"a"_qs;
    QTest::newRow("\\uc of a huge length") << QByteArray(R"({\rtf1{\uc99999999999\u1087 xyz}b})") << u"пb"_qs;
    QTest::newRow("huge colour, font and style numbers")
        << QByteArray(R"({\rtf1\cf99999999999\f-99999999999\s99999999999\cs-5 a})") << u"a"_qs;
    QTest::newRow("unbalanced: a group never closed")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Arial;}}{\b bold\par{\i more)") << u"bold\nmore"_qs;
    QTest::newRow("truncated in a picture") << QByteArray(R"({\rtf1 a{\pict\pngblip 8950)") << u"a"_qs;
    // A table row cut off before \row still yields its cells and the blocks around the table.
    QTest::newRow("truncated in a table") << QByteArray(R"({\rtf1\trowd\cellx100\pard\intbl a\cell b)")
                                          << u"\na\nb\n"_qs;
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("only the start") << QByteArray("{\\rtf") << QString();
}

void RtfReaderTest::survivesMalformedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    // The document starts with other text. No expected string includes it, so read() must replace
    // the whole content.
    QTextDocument document(u"earlier lesson"_qs);
    QCOMPARE(paragraphs(*read(rtf, document)), text);
    // Layout at width 300 must give a positive height, so the document read() leaves behind can be
    // shown even when it holds no text.
    document.setTextWidth(300);
    QVERIFY(document.size().height() > 0);
}

void RtfReaderTest::garbageIsReadToTheEnd()
{
    // Random bytes, with RTF's special characters made common, after a proper start.
    QRandomGenerator random(20261213);
    const QByteArray special = "{}\\'*0123456789abuc ";
    for (int round = 0; round < 50; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < 4000; ++i)
            rtf += random.bounded(2) ? special[random.bounded(int(special.size()))] : char(random.bounded(256));
        // The input ends without closing its group. The test only requires that reading returns
        // and the result lays out.
        rtf += "end";
        QTextDocument document;
        read(rtf, document);
        document.setTextWidth(300);
        QVERIFY(document.size().height() > 0);
    }
}

void RtfReaderTest::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QStringList>("pictures");
    // Written by LibreOffice Writer from the .fodt beside them; the shapes' boxes are 3 by 2.25 cm
    // and 1 by 1 cm, and their pictures PNG copies of the JPEG and the PNG of the source.
    QTest::newRow("Writer: formatting, lists, a link, a footnote")
        << u"rtf/writer_formatting.rtf"_qs
        << u"Урок 5. Дроби и проценты\n"
           u"Процент — это сотая часть числа. Запишем дробь и подчеркнём главное, зачеркнём лишнее.\n"
           u"Степень: x2, формула воды: H2O.\n"
           u"Красное слово, выделенное слово, прописные буквы, крупный шрифт, рубленый шрифт, волна.\n"
           u" •\tполовина\n •\tчетверть\n"
           u" 1.\tНайдите сотую часть.\n 2.\tУмножьте на число процентов.\n 3.\tЗапишите ответ.\n"
           u"Подробнее — на странице урока.\n"
           u"Слово «процент» пришло из латыни1.\n"
           u"\n"
           u"1Pro centum — на сотню."_qs
        << QString() << QStringList();
    // Shown picture sizes are twip counts divided by 15 and printed as doubles: 1699/15 by
    // 1274/15, and a square of 565/15. The images decode at 64x48 and 32x32, and the nested table
    // sits in row 2, column 1 of the 3 by 2 table.
    QTest::newRow("Writer: a table with a nested one, two pictures")
        << u"rtf/writer_tables_pictures.rtf"_qs
        << u"Таблица долей\nДробь\nПроценты\nодна вторая\n50 %\nЗапись\n\n1/4\n25 %\n3/4\n75 %\nвложенная\n"
           u"Круг: \uFFFC и знак: \uFFFC."_qs
        << u"3x2[2,1:2x2]"_qs << QStringList{u"%1x%2/64x48"_qs.arg(1699 / 15.0).arg(1274 / 15.0),
                                             u"%1x%1/32x32"_qs.arg(565 / 15.0)};
    // Code page 1251 bytes arrive as \'hh escapes, and each list item keeps its bullet and tab as
    // text.
    QTest::newRow("WordPad: Windows-1251 bytes as \\'hh, a bulleted list")
        << u"rtf/wordpad_fractions.rtf"_qs
        << u"Урок 2. Сложение дробей\n"
           u"Чтобы сложить дроби с одинаковыми знаменателями, сложите числители, а знаменатель оставьте.\n"
           u"•\t1/5 + 2/5 = 3/5\n•\t2/7 + 3/7 = 5/7\nПроверьте себя!"_qs
        << QString() << QStringList();
    // A file that opens with a table begins with the empty block before it.
    QTest::newRow("WordPad: a table first") << u"rtf/wordpad_table.rtf"_qs
                                            << u"\nДробь\nДесятичная\nодна пятая\n0,2\nТаблица из WordPad."_qs
                                            << u"2x2"_qs << QStringList();
    // This fixture lies directly in the test data directory, not under rtf/.
    QTest::newRow("Word-like: styles, Symbol font, footer") << u"lesson_word_cyrillic.rtf"_qs
        << u"Урок 1. Числа\nЧисло π равно отношению длины окружности к её диаметру.\n•\tнатуральные\n•\tцелые\n"
           u"Число\nПример\nнатуральное\n5\nЗапомните!"_qs
        << u"2x2"_qs << QStringList();
}

void RtfReaderTest::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, shapes);
    QFETCH(QStringList, pictures);
    QTextDocument document;
    // load() reads the file into the document. Rows without tables or pictures expect an empty
    // shape string and an empty list.
    RtfReader::load(fixturePath(file), document);
    QCOMPARE(paragraphs(document), text);
    QCOMPARE(tableShapesOf(document), shapes);
    QCOMPARE(pictureSizes(document), pictures);
}

void RtfReaderTest::fixtureFormatting_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("formatting");
    QTest::addColumn<QString>("paragraph");
    const QString writer = u"rtf/writer_formatting.rtf"_qs;
    const QString tables = u"rtf/writer_tables_pictures.rtf"_qs;
    const QString wordPad = u"rtf/wordpad_fractions.rtf"_qs;
    QTest::newRow("heading") << writer << u"Урок"_qs << u"b pt:16"_qs << u"center 0 0 0 16 8"_qs;
    // The paragraph column lists alignment, left margin, right margin, first-line indent, space
    // before and space after, in pixels as QString::number prints them.
    QTest::newRow("justified, indented, spaced")
        << writer << u"Процент"_qs << QString() << u"justify 37.8 18.8667 28.3333 7.53333 11.3333"_qs;
    QTest::newRow("bold") << writer << u"сотая"_qs << u"b"_qs << QString();
    QTest::newRow("italic") << writer << u"дробь"_qs << u"i"_qs << QString();
    QTest::newRow("underlined") << writer << u"подчеркнём"_qs << u"u"_qs << QString();
    QTest::newRow("struck out") << writer << u"зачеркнём"_qs << u"s"_qs << QString();
    // formatOf() reads only the word's first character, so the search string starts at the
    // formatted character: 2, формула checks the superscript 2, and 2O checks the subscript one.
    QTest::newRow("superscript") << writer << u"2, формула"_qs << u"sup"_qs << QString();
    QTest::newRow("subscript") << writer << u"2O"_qs << u"sub"_qs << QString();
    QTest::newRow("coloured") << writer << u"Красное"_qs << u"fg:#c00000"_qs << QString();
    QTest::newRow("highlighted") << writer << u"выделенное"_qs << u"bg:#ffff00"_qs << QString();
    QTest::newRow("capitals") << writer << u"прописные"_qs << u"caps"_qs << QString();
    QTest::newRow("larger") << writer << u"крупный"_qs << u"pt:18"_qs << QString();
    QTest::newRow("wavy underline") << writer << u"волна"_qs << u"u:wave"_qs << QString();
    QTest::newRow("list item") << writer << u"половина"_qs << QString() << u"left 48 0 -24 0 0"_qs;
    QTest::newRow("link") << writer << u"на странице"_qs << u"u fg:#000080 link:http://school.example/drobi"_qs
                          << QString();
    // The note's own mark, the 1 before Pro, is superscript, and the note's paragraph is
    // left-aligned with no margins.
    QTest::newRow("footnote's own mark") << writer << u"1Pro"_qs << u"sup"_qs << u"left 0 0 0 0 0"_qs;
    QTest::newRow("bold in a cell") << tables << u"Проценты"_qs << u"b"_qs << u"center 0 0 0 0 0"_qs;
    QTest::newRow("italic in a cell") << tables << u"вторая"_qs << u"i"_qs << QString();
    QTest::newRow("WordPad heading") << wordPad << u"Урок"_qs << u"b pt:14"_qs << u"center 0 0 0 0 13.3333"_qs;
    QTest::newRow("WordPad italic") << wordPad << u"одинаковыми"_qs << u"i pt:11"_qs << QString();
    QTest::newRow("WordPad underline") << wordPad << u"числители"_qs << u"u pt:11"_qs << QString();
    QTest::newRow("WordPad colour") << wordPad << u"Проверьте"_qs << u"pt:11 fg:#ff0000"_qs << QString();
}

void RtfReaderTest::fixtureFormatting()
{
    QFETCH(QString, file);
    QFETCH(QString, word);
    QFETCH(QString, formatting);
    QFETCH(QString, paragraph);
    QTextDocument document;
    RtfReader::load(fixturePath(file), document);
    // A missing word would make formatOf() read an unrelated format, so its presence is checked
    // first.
    QVERIFY(!find(document, word).isNull());
    QCOMPARE(describe(formatOf(document, word)), formatting);
    // Rows with an empty paragraph column check characters only.
    if (paragraph.isEmpty())
        return;
    const QTextBlockFormat format = find(document, word).blockFormat();
    static const QHash<int, QString> alignments = {{Qt::AlignLeft, u"left"_qs}, {Qt::AlignHCenter, u"center"_qs},
                                                   {Qt::AlignRight, u"right"_qs}, {Qt::AlignJustify, u"justify"_qs}};
    // An alignment outside the four named ones maps to an empty word.
    const QStringList described{alignments.value(int(format.alignment() & Qt::AlignHorizontal_Mask)),
                                QString::number(format.leftMargin()),    QString::number(format.rightMargin()),
                                QString::number(format.textIndent()),    QString::number(format.topMargin()),
                                QString::number(format.bottomMargin())};
    QCOMPARE(described.join(u' '), paragraph);
}

void RtfReaderTest::sampleLessons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("body");
    // Lessons come from the sample data directory. The heading must be the first block, bold,
    // 16-point, coloured and centred, and the body 13-point, justified, in one font family.
    QTest::newRow("lesson 1") << u"Урок 1. Что такое дробь.rtf"_qs << u"Что такое дробь"_qs << u"Разрежем"_qs;
    QTest::newRow("lesson 2") << u"Урок 2. Сложение дробей.rtf"_qs << u"Сложение дробей"_qs << u"Дроби с"_qs;
    QTest::newRow("lesson 3") << u"Урок 3. Сравнение дробей.rtf"_qs << u"Сравнение дробей"_qs << u"Из двух"_qs;
}

void RtfReaderTest::sampleLessons()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QFETCH(QString, body);
    QTextDocument document;
    RtfReader::load(QStringLiteral(ORBIKAN_SAMPLE_DATA "/Modules/Пример/") + file, document);
    QCOMPARE(document.begin().text(), heading);
    QCOMPARE(describe(formatOf(document, heading)), u"b pt:16 fg:#003ca5"_qs);
    QCOMPARE(find(document, heading).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(describe(formatOf(document, body)), u"pt:13"_qs);
    // The body must carry exactly one font family, compared as a single-entry list.
    QCOMPARE(formatOf(document, body).fontFamilies().toStringList(), QStringList{u"Times New Roman"_qs});
    QCOMPARE(find(document, body).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

void RtfReaderTest::wordLesson()
{
    QTextDocument document;
    RtfReader::load(fixturePath(u"lesson_word_cyrillic.rtf"_qs), document);
    // No footer, title, author, style names or font descriptions among them.
    const QStringList shown{u"Урок 1. Числа"_qs, u"Число π равно отношению длины окружности к её диаметру."_qs,
                            u"•\tнатуральные"_qs, u"•\tцелые"_qs,
                            u"Число"_qs, u"Пример"_qs, u"натуральное"_qs, u"5"_qs,
                            u"Запомните!"_qs};
    // The table follows the list directly, so no empty block separates them in the joined text.
    QCOMPARE(paragraphs(document), shown.join(u'\n'));

    const QTextCharFormat heading = formatOf(document, u"Урок"_qs);
    QCOMPARE(heading.fontWeight(), QFont::Bold);
    QCOMPARE(heading.fontPointSize(), 16.0);
    // The heading's family list must hold exactly that one name.
    QCOMPARE(heading.fontFamilies().toStringList(), QStringList{u"Arial"_qs});
    QCOMPARE(find(document, u"Урок"_qs).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The closing line's colour is pure blue.
    QCOMPARE(formatOf(document, u"Запомните"_qs).foreground().color(), QColor(0, 0, 255));

    const QList<QTextTable *> found = tables(document);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->rows(), 2);
    QCOMPARE(found.first()->columns(), 2);
    QCOMPARE(cellText(*found.first(), 1, 0), u"натуральное"_qs);
    QCOMPARE(cellText(*found.first(), 1, 1), u"5"_qs);
}

void RtfReaderTest::plainTextFile()
{
    QTextDocument document;
    RtfReader::load(fixturePath(u"lesson_plain_text.rtf"_qs), document);
    // A file that does not start as RTF is read as plain text, with each line break ending a
    // paragraph. The expected trailing newline is an empty last paragraph.
    QCOMPARE(paragraphs(document), u"Урок без разметки\nвторая строка\n"_qs);
    // No NUL in plain text either.
    RtfReader::read(QByteArray("a\0b\r\nc", 6), document);
    // Reading into the same document replaces what load() put there. CR LF ends a paragraph and
    // the NUL byte is dropped, giving ab and c.
    QCOMPARE(paragraphs(document), u"ab\nc"_qs);
}

void RtfReaderTest::missingFileLeavesDocument()
{
    // The document starts with text that must survive the failed load.
    QTextDocument document(u"прежний урок"_qs);
    const QString path = fixturePath(u"нет такого.rtf"_qs);
    try {
        // A file that cannot be opened makes load() throw AppError naming the path.
        RtfReader::load(path, document);
        QFAIL("no error for a missing file");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"Cannot open file "_qs + path);
    }
    // After the exception, the earlier content is intact, so nothing was written before the
    // failure.
    QCOMPARE(document.toPlainText(), u"прежний урок"_qs);
}

// QTEST_MAIN supplies main() to run the slots. The moc include is needed because this .cpp file
// declares a Q_OBJECT class.
QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
