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
#include <QTextCharFormat>

#include <memory>
#include <vector>

class QTextDocument;

// Reads the RTF of lessons into a QTextDocument for the read-only lesson viewer, in one pass:
// text in the code page of its font or as \uN, character and paragraph formatting with the
// paragraph styles of the style sheet, tables nested or not, PNG and JPEG pictures, hyperlinks,
// and footnotes, which follow the text under a rule. Headers, footers, field codes and everything
// else a viewer does not show are skipped. Broken RTF is read as far as it makes sense; a picture
// that cannot be drawn leaves a crossed-out box of its size.
class RtfReader
{
public:
    // The tool tip of a picture's stand-in.
    static const QString missingPictureText;

    // Replaces the document's content. Bytes that do not begin with "{\rtf" are shown as plain
    // text, Windows-1251 or UTF-8.
    static void read(const QByteArray &bytes, QTextDocument &document);
    // The same for a file; AppError "Cannot open file <path>" when it cannot be read, and the
    // document is then left as it was.
    static void load(const QString &path, QTextDocument &document);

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

    explicit RtfReader(QTextDocument &document);

    void parse(QByteArrayView source);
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
    // The field instruction or shape property name being read.
    QByteArray m_collected;

    // Footnotes are written into a document of their own and follow the text at the end.
    std::unique_ptr<QTextDocument> m_notesDocument;
    std::unique_ptr<RtfDocumentBuilder> m_notesBuilder;
    int m_footnoteCount = 0;

    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    QString m_text;
    RtfCharacterProperties m_textCharacter;
    int m_textTableDepth = 0;
    bool m_textInNote = false;

    RtfCharacterProperties m_formatProperties;
    QTextCharFormat m_format;
    bool m_formatValid = false;
};
