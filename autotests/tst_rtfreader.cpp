#include "apperror.h"
#include "rtfreader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

using Sizes = QList<QSizeF>;

namespace {

QString fixturePath(const QString &name)
{
    return QStringLiteral(ORBIKAN_TEST_DATA "/") + name;
}

QTextDocument *read(const QByteArray &rtf, QTextDocument &document)
{
    RtfReader::read(rtf, document);
    return &document;
}

// Every paragraph's text in document order, those in table cells included.
QString paragraphs(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts.join(u'\n');
}

QTextCursor find(const QTextDocument &document, const QString &word)
{
    return document.find(word, 0, QTextDocument::FindCaseSensitively);
}

QTextCharFormat formatOf(const QTextDocument &document, const QString &word)
{
    QTextCursor cursor = find(document, word);
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

QString cellText(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

QList<QTextTable *> tables(const QTextDocument &document)
{
    QList<QTextTable *> found;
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
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().isImageFormat())
                found << fragment.fragment().charFormat().toImageFormat();
        }
    }
    return found;
}

QByteArray pngHex()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toHex();
}

QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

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
    void pictures_data();
    void pictures();
    void survivesMalformedInput_data();
    void survivesMalformedInput();
    void wordLesson();
    void plainTextFile();
    void missingFileLeavesDocument();
};

void RtfReaderTest::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs") << QByteArray(R"({\rtf1 Hello\par World})") << u"Hello\nWorld"_qs;
    QTest::newRow("a final mark opens no empty paragraph") << QByteArray(R"({\rtf1 a\par})") << u"a"_qs;
    QTest::newRow("two marks leave an empty paragraph") << QByteArray(R"({\rtf1 a\par\par b})") << u"a\n\nb"_qs;
    QTest::newRow("line break in a paragraph") << QByteArray(R"({\rtf1 a\line b})") << u"a\u2028b"_qs;
    QTest::newRow("source line breaks mean nothing") << QByteArray("{\\rtf1 a\r\nb}") << u"ab"_qs;
    QTest::newRow("backslash before a line break ends a paragraph") << QByteArray("{\\rtf1 a\\\r\nb}") << u"a\nb"_qs;
    QTest::newRow("a control word takes one space") << QByteArray(R"({\rtf1\b  two})") << u" two"_qs;
    QTest::newRow("Windows-1251 by \\ansicpg")
        << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})") << u"Привет"_qs;
    QTest::newRow("Windows-1251 when nothing says otherwise") << QByteArray(R"({\rtf1 \'e0})") << u"а"_qs;
    QTest::newRow("Windows-1251 bytes written as they are") << QByteArray("{\\rtf1 \xe0\xe1}") << u"аб"_qs;
    QTest::newRow("the font's character set decides")
        << QByteArray(R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}}\f0\'e0\f1\'e0})")
        << u"àа"_qs;
    QTest::newRow("two-byte code page across escapes")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0\'82\'a0})") << u"あ"_qs;
    QTest::newRow("Unicode, its fallback skipped") << QByteArray(R"({\rtf1\uc1\u1087\'3f\u1088?})") << u"пр"_qs;
    QTest::newRow("two-character fallback") << QByteArray(R"({\rtf1\uc2\u1087??x})") << u"пx"_qs;
    QTest::newRow("fallback ends with its group") << QByteArray(R"({\rtf1\uc3{\u1087?}x})") << u"пx"_qs;
    QTest::newRow("\\uc restored after a group") << QByteArray(R"({\rtf1{\uc0 a}\u1087?})") << u"aп"_qs;
    QTest::newRow("negative Unicode") << QByteArray(R"({\rtf1\u-3913?})") << u"\uF0B7"_qs;
    QTest::newRow("Symbol font shows Greek and signs")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Times;}{\f1\ftech\fcharset2 Symbol;}}\f1 a\'b3\u-3913?})")
        << u"α≥•"_qs;
    QTest::newRow("other symbol fonts keep their bytes")
        << QByteArray(R"({\rtf1{\fonttbl{\f1\fcharset2 Wingdings;}}\f1 J})") << u"J"_qs;
    QTest::newRow("escaped braces and backslash") << QByteArray(R"({\rtf1 \{a\}\\})") << u"{a}\\"_qs;
    QTest::newRow("special characters")
        << QByteArray(R"({\rtf1 a\~b\emdash c\ldblquote d\rdblquote\tab e\-f\_g})")
        << u"a\u00A0b\u2014c\u201Cd\u201D\te\u00ADf\u2011g"_qs;
    QTest::newRow("what a viewer does not show")
        << QByteArray(R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\*\unknown U}{\footnote F}body})")
        << u"body"_qs;
    QTest::newRow("a field shows its result")
        << QByteArray(R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}})") << u"link"_qs;
    QTest::newRow("list numbers kept, their definition skipped")
        << QByteArray(R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody{\pntxta .}}item\par{\pn{\pntxtb -}}x})")
        << u"1.\titem\nx"_qs;
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b})") << u"ab"_qs;
    QTest::newRow("binary data with braces in it")
        << QByteArray(R"({\rtf1{\*\blob\bin4 {}}\}x})") << u"x"_qs;
    QTest::newRow("text box of a shape shown, its settings not")
        << QByteArray(R"({\rtf1{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}{\shptxt box}}{\shprslt result}}})")
        << u"box"_qs;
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
    QTest::newRow("size in half points") << QByteArray(R"({\rtf1\fs29 big})") << u"big"_qs
                                         << false << false << false << 14.5 << QColor() << QString();
    QTest::newRow("colour from the table") << QByteArray(R"({\rtf1)" + colours + R"(\cf1 red})") << u"red"_qs
                                           << false << false << false << 12.0 << QColor(255, 0, 0) << QString();
    QTest::newRow("automatic colour is the viewer's") << QByteArray(R"({\rtf1)" + colours + R"(\cf0 auto})")
                                                      << u"auto"_qs << false << false << false << 12.0 << QColor()
                                                      << QString();
    QTest::newRow("colour missing from the table") << QByteArray(R"({\rtf1)" + colours + R"(\cf7 none})")
                                                   << u"none"_qs << false << false << false << 12.0 << QColor()
                                                   << QString();
    QTest::newRow("default font") << QByteArray(R"({\rtf1\deff0)" + fonts + R"(body})") << u"body"_qs
                                  << false << false << false << 12.0 << QColor() << u"Times New Roman"_qs;
    QTest::newRow("chosen font") << QByteArray(R"({\rtf1\deff0)" + fonts + R"(\f1 arial})") << u"arial"_qs
                                 << false << false << false << 12.0 << QColor() << u"Arial"_qs;
    QTest::newRow("Symbol font text needs no Symbol font")
        << QByteArray(R"({\rtf1\deff0{\fonttbl{\f0 Times;}{\f1\fcharset2 Symbol;}}\f1 a})") << u"α"_qs
        << false << false << false << 12.0 << QColor() << QString();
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
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    QCOMPARE(format.fontPointSize(), points);
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), colour.isValid());
    if (colour.isValid())
        QCOMPARE(format.foreground().color(), colour);
    QCOMPARE(format.fontFamilies().toStringList().value(0), family);
}

void RtfReaderTest::characterEffects()
{
    QTextDocument document;
    read(R"({\rtf1{\colortbl;\red0\green0\blue255;}x{\super sup}{\sub sub}{\strike struck}{\caps caps}{\highlight1 marked}})",
         document);
    QCOMPARE(formatOf(document, u"sup"_qs).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatOf(document, u"sub"_qs).verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(formatOf(document, u"x"_qs).verticalAlignment(), QTextCharFormat::AlignNormal);
    QVERIFY(formatOf(document, u"struck"_qs).fontStrikeOut());
    QCOMPARE(formatOf(document, u"caps"_qs).fontCapitalization(), QFont::AllUppercase);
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
    QTest::newRow("hanging indent in twips") << QByteArray(R"({\rtf1\li720\fi-360 item\par})") << u"item"_qs
                                             << int(Qt::AlignLeft) << 48.0 << -24.0 << 0.0 << 0.0;
    QTest::newRow("space before and after") << QByteArray(R"({\rtf1\sb240\sa120 spaced\par})") << u"spaced"_qs
                                            << int(Qt::AlignLeft) << 0.0 << 0.0 << 16.0 << 8.0;
    QTest::newRow("\\pard resets") << QByteArray(R"({\rtf1\qr\li720 a\par\pard b\par})") << u"b"_qs
                                   << int(Qt::AlignLeft) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("the mark's properties cover the whole paragraph")
        << QByteArray(R"({\rtf1 start \qr end\par})") << u"start"_qs << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("last paragraph without a mark") << QByteArray(R"({\rtf1 a\par\qr last})") << u"last"_qs
                                                   << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0 << 0.0;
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
    QTest::newRow("one and a half lines") << QByteArray(R"({\rtf1\sl360\slmult1 a\par})")
                                          << int(QTextBlockFormat::ProportionalHeight) << 150.0;
    QTest::newRow("at least 20 pixels") << QByteArray(R"({\rtf1\sl300\slmult0 a\par})")
                                        << int(QTextBlockFormat::MinimumHeight) << 20.0;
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
    QVERIFY(!find(document, u"before"_qs).currentTable());
    QVERIFY(!find(document, u"after"_qs).currentTable());
    // No empty paragraph around the table, the empty cell kept.
    QCOMPARE(paragraphs(document), u"before\nA\nB\n\nC\none\ntwo\nE\nafter"_qs);
}

void RtfReaderTest::pictures_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<Sizes>("shown");
    QTest::addColumn<Sizes>("decoded");
    QTest::addColumn<QString>("text");
    const QByteArray png = pngHex();
    const QByteArray rawPng = QByteArray::fromHex(png);
    const QByteArray jpeg = fixtureBytes(u"picture_quadrants.jpg"_qs).toHex();
    const QString missing = RtfReader::missingPictureText;
    QTest::newRow("PNG at its goal size in twips")
        << QByteArray(R"({\rtf1 a{\pict\pngblip\picw4\pich2\picwgoal1500\pichgoal750 )" + png + "}b}")
        << Sizes{{100, 50}} << Sizes{{4, 2}} << u"a\uFFFCb"_qs;
    QTest::newRow("PNG at its own size, scaled")
        << QByteArray(R"({\rtf1{\pict\pngblip\picscalex200\picscaley50 )" + png + "}}")
        << Sizes{{8, 1}} << Sizes{{4, 2}} << u"\uFFFC"_qs;
    QTest::newRow("JPEG decoded no larger than shown")
        << QByteArray(R"({\rtf1{\pict\jpegblip\picwgoal750\pichgoal570 )" + jpeg + "}}")
        << Sizes{{50, 38}} << Sizes{{50, 38}} << u"\uFFFC"_qs;
    QTest::newRow("picture data after \\bin")
        << QByteArray(R"({\rtf1{\pict\pngblip\bin)" + QByteArray::number(rawPng.size()) + ' ' + rawPng + "}}")
        << Sizes{{4, 2}} << Sizes{{4, 2}} << u"\uFFFC"_qs;
    QTest::newRow("Word's pair: PNG shown, metafile left out")
        << QByteArray(R"({\rtf1{\*\shppict{\pict\pngblip )" + png + R"(}}{\nonshppict{\pict\wmetafile8 0100}}})")
        << Sizes{{4, 2}} << Sizes{{4, 2}} << u"\uFFFC"_qs;
    QTest::newRow("floating shape's picture shown once")
        << QByteArray(R"({\rtf1{\shp{\*\shpinst{\sp{\sn pib}{\sv {\pict\pngblip )" + png
                      + R"(}}}}{\shprslt{\pict\wmetafile8 0100}}}})")
        << Sizes{{4, 2}} << Sizes{{4, 2}} << u"\uFFFC"_qs;
    QTest::newRow("metafile cannot be drawn")
        << QByteArray(R"({\rtf1 a{\pict\wmetafile8\picwgoal100\pichgoal100 0100}b})") << Sizes() << Sizes()
        << u"a"_qs + missing + u"b"_qs;
    QTest::newRow("broken PNG") << QByteArray(R"({\rtf1{\pict\pngblip 89504e47ff}})") << Sizes() << Sizes() << missing;
    QTest::newRow("broken JPEG") << QByteArray(R"({\rtf1{\pict\jpegblip ffd8ffe0}})") << Sizes() << Sizes() << missing;
}

void RtfReaderTest::pictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(Sizes, shown);
    QFETCH(Sizes, decoded);
    QFETCH(QString, text);
    QTextDocument document;
    read(rtf, document);
    QCOMPARE(paragraphs(document), text);
    Sizes shownSizes;
    Sizes decodedSizes;
    for (const QTextImageFormat &image : images(document)) {
        shownSizes << QSizeF(image.width(), image.height());
        decodedSizes << document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size();
    }
    QCOMPARE(shownSizes, shown);
    QCOMPARE(decodedSizes, decoded);
}

void RtfReaderTest::survivesMalformedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("groups nested too deep") << "{\\rtf1 " + QByteArray(100000, '{') + "lost" + QByteArray(100000, '}') + " end}"
                                            << u" end"_qs;
    QTest::newRow("\\bin longer than the file") << QByteArray(R"({\rtf1 a\bin999 xyz)") << u"a"_qs;
    QTest::newRow("\\' without digits") << QByteArray(R"({\rtf1 a\'zb})") << u"azb"_qs;
    QTest::newRow("backslash at the very end") << QByteArray(R"({\rtf1 a\)") << u"a"_qs;
    QTest::newRow("numbers too large") << QByteArray(R"({\rtf1\fs99999999999 a\u99999999999 b})") << u"ab"_qs;
    QTest::newRow("negative \\uc") << QByteArray(R"({\rtf1\uc-5\u1087 x})") << u"пx"_qs;
    QTest::newRow("stray closing braces") << QByteArray(R"({\rtf1 a}}}b)") << u"a"_qs;
    QTest::newRow("odd number of hex digits") << QByteArray(R"({\rtf1{\pict\pngblip abc}x})")
                                              << RtfReader::missingPictureText + u"x"_qs;
}

void RtfReaderTest::survivesMalformedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    QCOMPARE(paragraphs(*read(rtf, document)), text);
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
    QCOMPARE(paragraphs(document), shown.join(u'\n'));

    const QTextCharFormat heading = formatOf(document, u"Урок"_qs);
    QCOMPARE(heading.fontWeight(), QFont::Bold);
    QCOMPARE(heading.fontPointSize(), 16.0);
    QCOMPARE(heading.fontFamilies().toStringList(), QStringList{u"Arial"_qs});
    QCOMPARE(find(document, u"Урок"_qs).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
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
    QCOMPARE(paragraphs(document), u"Урок без разметки\nвторая строка\n"_qs);
}

void RtfReaderTest::missingFileLeavesDocument()
{
    QTextDocument document(u"прежний урок"_qs);
    const QString path = fixturePath(u"нет такого.rtf"_qs);
    try {
        RtfReader::load(path, document);
        QFAIL("no error for a missing file");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"Cannot open file "_qs + path);
    }
    QCOMPARE(document.toPlainText(), u"прежний урок"_qs);
}

QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
