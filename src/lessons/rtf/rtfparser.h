#pragma once

#include "rtfcharacterproperties.h"
#include "rtfcolourtable.h"
#include "rtfdocumentbuilder.h"
#include "rtffonttable.h"
#include "rtfparagraphproperties.h"
#include "rtfpicture.h"
#include "rtfstylesheet.h"
#include "rtftextdecoder.h"
#include "rtftokenizer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

// The reading behind RtfReader: one pass over a lesson's RTF, either measuring its tables or, given
// their sizes, writing the text, formatting, tables, pictures, links and footnotes into the
// document. Private to the lessons library.
class RtfParser
{
public:
    // The tables of the text and of the footnotes, as the first reading measured them.
    struct TableSizes
    {
        RtfDocumentBuilder::TableSizes text;
        RtfDocumentBuilder::TableSizes notes;
    };

    // Measures the tables and writes nothing.
    explicit RtfParser(QTextDocument &document);
    // Writes into the document, each table at its measured size.
    RtfParser(QTextDocument &document, TableSizes sizes);

    void parse(QByteArrayView source);
    TableSizes tableSizes() const;

    // NUL (from \'00 or a raw byte) and the non-characters U+FFFE and U+FFFF (from \u-1) are no text.
    static bool isNoCharacter(QChar c);

private:
    enum class Destination {
        Text,
        ListText,          // \listtext, \pntext: shown, but the paragraph is not theirs to change
        Skipped,
        FontTable,
        ColourTable,
        StyleSheet,
        StyleEntry,
        Picture,
        FieldInstruction,
        BookmarkStart,
        ShapeInstructions,
        ShapePropertyName,
        NestedTableProperties,
    };

    // The box of a shape (\shpleft, \shptop, \shpright, \shpbottom), in twips.
    struct ShapeFrame
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // What a group carries and restores when it closes.
    struct Group
    {
        Destination destination = Destination::Text;
        RtfCharacterProperties character;
        RtfParagraphProperties paragraph;
        int unicodeFallback = 1;
        bool inNote = false;
        // In a shape property: whether its value is the shape's picture.
        bool shapePicture = false;
        ShapeFrame shapeFrame;
    };

    bool measures() const { return !m_sizes; }
    void openGroup();
    // False when the outermost group closes, which ends the document.
    bool closeGroup();
    void endDestination(const Group &ended);
    void handle(RtfToken token);
    bool changeDestination(QByteArrayView word);
    void handleText(const RtfToken &token);
    void handleTextControlWord(const RtfToken &token);
    void handleTextSymbol(char symbol);
    void handleStyleEntry(const RtfToken &token);
    void handleShapeWord(const RtfToken &token);
    void applyStyle(RtfStyleSheet::Kind kind, int number);
    void commitStyle();
    void startFootnote();

    RtfDocumentBuilder &builder(bool inNote);
    int currentCodePage() const;
    RtfCharacterProperties plainCharacter() const;
    void appendBytes(QByteArrayView bytes);
    void appendCharacters(QStringView characters);
    void flushBytes();
    void flushText();
    void endParagraph(bool pageBreakAfter = false);
    void insertPicture();
    void appendNotes();
    QTextCharFormat characterFormat(const RtfCharacterProperties &properties);

    QTextDocument &m_document;
    std::optional<TableSizes> m_sizes; // none while measuring
    RtfDocumentBuilder m_builder;
    RtfTextDecoder m_decoder;
    RtfFontTable m_fonts;
    RtfColourTable m_colours;
    RtfStyleSheet m_styles;
    RtfPicture m_picture;

    Group m_state;
    std::vector<Group> m_enclosing;
    bool m_started = false;
    int m_overflowDepth = 0;
    bool m_ignorableDestination = false;
    int m_fallbackToSkip = 0;
    int m_codePage = RtfTextDecoder::russianCodePage;
    int m_defaultFont = -1;

    // The style sheet entry being read.
    RtfStyleSheet::Kind m_styleKind = RtfStyleSheet::Kind::Paragraph;
    int m_styleNumber = -1;
    // The field instruction, bookmark name or shape property name being read.
    QByteArray m_collected;
    // Bookmarks that the next text is the place of.
    QStringList m_bookmarks;
    // Bytes of the lesson's pictures decoded so far.
    qint64 m_pictureBytes = 0;

    // Footnotes are written into a document of their own and follow the text at the end.
    std::unique_ptr<QTextDocument> m_notesDocument;
    std::unique_ptr<RtfDocumentBuilder> m_notesBuilder;
    int m_footnoteCount = 0;

    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    QString m_text;
    RtfCharacterProperties m_textCharacter;
    QStringList m_textBookmarks;
    int m_textTableDepth = 0;
    bool m_textInNote = false;

    RtfCharacterProperties m_formatProperties;
    QTextCharFormat m_format;
    bool m_formatValid = false;
};
