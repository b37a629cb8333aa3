#pragma once

#include "rtfcharacterproperties.h"
#include "rtfcolourtable.h"
#include "rtfdocumentbuilder.h"
#include "rtffonttable.h"
#include "rtfparagraphproperties.h"
#include "rtfpicture.h"
#include "rtftextdecoder.h"
#include "rtftokenizer.h"

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <vector>

class QTextDocument;

// Reads the RTF of lessons into a QTextDocument for the read-only lesson viewer: text in the code
// page of its font or as \uN, character and paragraph formatting, tables, and PNG and JPEG
// pictures. Headers, footers, notes, field codes and everything else a viewer does not show are
// skipped. Broken RTF is read as far as it makes sense; a picture that cannot be drawn leaves a
// note in the text in its place.
class RtfReader
{
public:
    // Shown where an embedded picture cannot be drawn.
    static const QString missingPictureText;

    // Replaces the document's content. Bytes that do not begin with "{\rtf" are shown as plain
    // text, Windows-1251 or UTF-8.
    static void read(const QByteArray &bytes, QTextDocument &document);
    // The same for a file; AppError "Cannot open file <path>" when it cannot be read, and the
    // document is then left as it was.
    static void load(const QString &path, QTextDocument &document);

private:
    enum class Destination { Text, Skipped, FontTable, ColourTable, Picture, ShapeInstructions };

    // What a group carries and restores when it closes.
    struct Group
    {
        Destination destination = Destination::Text;
        RtfCharacterProperties character;
        RtfParagraphProperties paragraph;
        int unicodeFallback = 1;
    };

    explicit RtfReader(QTextDocument &document);

    void parse(QByteArrayView source);
    void openGroup();
    // False when the outermost group closes, which ends the document.
    bool closeGroup();
    void endDestination(Destination ended);
    void handle(RtfToken token);
    bool changeDestination(QByteArrayView word);
    void handleText(const RtfToken &token);
    void handleTextControlWord(const RtfToken &token);
    void handleTextSymbol(char symbol);

    int currentCodePage() const;
    void appendBytes(QByteArrayView bytes);
    void appendCharacters(const QString &characters);
    void flushBytes();
    void flushText();
    void endParagraph();
    void insertPicture();
    QTextCharFormat characterFormat(const RtfCharacterProperties &properties);

    RtfDocumentBuilder m_builder;
    RtfTextDecoder m_decoder;
    RtfFontTable m_fonts;
    RtfColourTable m_colours;
    RtfPicture m_picture;

    Group m_state;
    std::vector<Group> m_enclosing;
    bool m_started = false;
    int m_overflowDepth = 0;
    bool m_ignorableDestination = false;
    int m_fallbackToSkip = 0;
    int m_codePage = RtfTextDecoder::russianCodePage;
    int m_defaultFont = -1;

    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    QString m_text;
    RtfCharacterProperties m_textCharacter;
    bool m_textInTable = false;

    RtfCharacterProperties m_formatProperties;
    QTextCharFormat m_format;
    bool m_formatValid = false;
};
