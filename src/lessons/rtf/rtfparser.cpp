/*
 * Reads an RTF byte stream token by token and writes it through RtfDocumentBuilder. Each brace
 * saves the Group state on a stack, and its matching brace restores it. Every token is routed by
 * the current destination. Body and list text become runs of characters, while tables, styles,
 * pictures, field instructions, bookmarks and shape properties are gathered and acted on as their
 * groups close. Bytes are buffered and decoded with one code page, and characters are buffered
 * into one run until its formatting, depth, note or pending bookmarks change. Footnotes go to a
 * document of their own, which is appended after a ruled line at the end.
 */
#include "rtfparser.h"

#include "rtfreader.h"

#include "inputlimits.h"
#include "lessonlink.h"

#include "rtffieldinstruction.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Deeper groups are read as if their braces were not there and their content dropped: no writer
// nests that deep, and the stack of saved states stays small.
constexpr size_t maximumDepth = 1000;

// The words of body text that are neither character nor paragraph formatting. Character stands for
// every word that inserts one fixed character, held in WordMeaning::character.
enum class Word {
    Paragraph, Line, Page, Tab, Cell, Row, NestedCell, NestedRow, Plain, ParagraphStyle, CharacterStyle,
    FootnoteNumber, Unicode, UnicodeFallback, CodePage, MacCodePage, PcCodePage, PcaCodePage, DefaultFont,
    Character,
};

struct WordMeaning
{
    Word word;
    char16_t character = 0;
};

// Consulted only after character and paragraph properties have both refused the word.
const WordMeaning *findWord(QByteArrayView word)
{
    static const std::unordered_map<std::string_view, WordMeaning> words = {
        {"par", {Word::Paragraph}}, {"line", {Word::Line}}, {"page", {Word::Page}},
        {"tab", {Word::Tab}}, {"cell", {Word::Cell}}, {"row", {Word::Row}},
        {"nestcell", {Word::NestedCell}}, {"nestrow", {Word::NestedRow}},
        {"plain", {Word::Plain}}, {"s", {Word::ParagraphStyle}}, {"cs", {Word::CharacterStyle}},
        {"chftn", {Word::FootnoteNumber}}, {"u", {Word::Unicode}}, {"uc", {Word::UnicodeFallback}},
        {"ansicpg", {Word::CodePage}}, {"mac", {Word::MacCodePage}}, {"pc", {Word::PcCodePage}},
        {"pca", {Word::PcaCodePage}}, {"deff", {Word::DefaultFont}},
        {"emdash", {Word::Character, u'\u2014'}}, {"endash", {Word::Character, u'\u2013'}},
        {"emspace", {Word::Character, u'\u2003'}}, {"enspace", {Word::Character, u'\u2002'}},
        {"qmspace", {Word::Character, u'\u2005'}}, {"bullet", {Word::Character, u'\u2022'}},
        {"lquote", {Word::Character, u'\u2018'}}, {"rquote", {Word::Character, u'\u2019'}},
        {"ldblquote", {Word::Character, u'\u201C'}}, {"rdblquote", {Word::Character, u'\u201D'}},
        {"zwj", {Word::Character, u'\u200D'}}, {"zwnj", {Word::Character, u'\u200C'}},
        {"zwbo", {Word::Character, u'\u200B'}},
    };
    const auto found = words.find(std::string_view(word.data(), size_t(word.size())));
    return found == words.end() ? nullptr : &found->second;
}

// Groups whose content a viewer does not show.
bool isSkippedDestination(QByteArrayView word)
{
    static const std::unordered_set<std::string_view> words = {
        "annotation", "atnauthor", "atnid", "author", "buptim", "comment", "creatim", "datastore",
        "docvar", "doccomm", "falt", "fchars", "filetbl", "fontemb", "fontfile", "footer", "footerf",
        "footerl", "footerr", "ftncn", "ftnsep", "ftnsepc", "generator", "header", "headerf",
        "headerl", "headerr", "info", "keywords", "latentstyles", "lchars", "listoverridetable",
        "listpicture", "listtable", "nonesttables", "nonshppict", "objclass", "objdata", "operator",
        "panose", "pgdsctbl", "pn", "pnseclvl", "pntxta", "pntxtb", "printim", "private", "revtbl",
        "revtim", "rsidtbl", "rxe", "shprslt", "subject", "tc", "template", "themedata", "title",
        "txe", "userprops", "xe", "xmlnstbl",
    };
    return words.contains(std::string_view(word.data(), size_t(word.size())));
}

// Groups that hold shown text, known so that a \* before them does not hide them.
bool isShownDestination(QByteArrayView word)
{
    static const std::unordered_set<std::string_view> words = {
        "field", "fldrslt", "object", "result", "shp", "shppict", "upr",
    };
    return words.contains(std::string_view(word.data(), size_t(word.size())));
}

}

// Built with no sizes, so the builder only measures and nothing is written.
RtfParser::RtfParser(QTextDocument &document)
    : m_document(document), m_builder(document)
{
}

// m_builder reads m_sizes->text, so m_sizes must be declared before m_builder for it to be set
// first.
RtfParser::RtfParser(QTextDocument &document, TableSizes sizes)
    : m_document(document), m_sizes(std::move(sizes)), m_builder(document, m_sizes->text)
{
}

RtfParser::TableSizes RtfParser::tableSizes() const
{
    // The notes' tables are reported apart from the body's, since the notes have a builder of
    // their own that numbers its tables from zero.
    return {m_builder.tableSizes(), m_notesBuilder ? m_notesBuilder->tableSizes() : RtfDocumentBuilder::TableSizes()};
}

bool RtfParser::isNoCharacter(QChar c)
{
    // U+0000, U+FFFE and U+FFFF are not characters, and appendCharacters drops them.
    return c.unicode() == 0 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF;
}

void RtfParser::parse(QByteArrayView source)
{
    RtfTokenizer tokenizer(source);
    // Braces are still counted while m_overflowDepth is above 0, but every other token is then
    // dropped.
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::End; token = tokenizer.next()) {
        if (token.kind == RtfToken::GroupStart) {
            openGroup();
        } else if (token.kind == RtfToken::GroupEnd) {
            // A "}" with no state to restore closes the document's outer group. Whatever follows
            // it is not read.
            if (!closeGroup())
                break;
        } else if (m_overflowDepth == 0) {
            handle(token);
        }
    }
    // Gathered bytes must become characters before the run is written, and the run must be written
    // before finish() formats the last paragraph.
    flushBytes();
    flushText();
    m_builder.finish(m_state.paragraph.format());
    // Notes come last, so they follow everything in the body.
    appendNotes();
}

void RtfParser::openGroup()
{
    // Bytes read so far belong to the enclosing group's font and code page, so they are decoded
    // before the state can change.
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableDestination = false;
    // The first brace is the document's own group. It pushes no state, so m_enclosing is empty
    // inside it and its closing brace ends parsing.
    if (!m_started) {
        m_started = true;
        return;
    }
    // Once 1000 states are saved, every further brace only counts in m_overflowDepth until its
    // partner closes.
    if (m_overflowDepth > 0 || m_enclosing.size() >= maximumDepth) {
        ++m_overflowDepth;
        return;
    }
    m_enclosing.push_back(m_state);
    if (m_state.destination == Destination::StyleSheet) {
        // Each entry starts from nothing: what it declares is the whole style.
        m_state.destination = Destination::StyleEntry;
        m_state.character = plainCharacter();
        m_state.paragraph = RtfParagraphProperties();
        m_styleKind = RtfStyleSheet::Kind::Paragraph;
        m_styleNumber = 0;
    } else if (m_state.destination == Destination::StyleEntry) {
        m_state.destination = Destination::Skipped;
    }
}

bool RtfParser::closeGroup()
{
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableDestination = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    if (m_enclosing.empty())
        return false;
    // The saved state is restored, and the ended one is kept so that endDestination can compare
    // the two.
    const Group ended = std::exchange(m_state, std::move(m_enclosing.back()));
    m_enclosing.pop_back();
    endDestination(ended);
    return true;
}

void RtfParser::endDestination(const Group &ended)
{
    // A group nested in the same destination ends nothing when it closes. For example, one font
    // entry's braces inside \fonttbl leave m_state at FontTable. Only the group that leaves the
    // destination acts.
    const bool destinationEnds = ended.destination != m_state.destination;
    if (ended.inNote && !m_state.inNote) {
        // A note's last paragraph needs no mark of its own to end.
        flushText();
        // When the note's text ended with its own \par, paragraphOpen() is false and no empty
        // paragraph is added.
        if (m_notesBuilder->paragraphOpen())
            m_notesBuilder->endParagraph(ended.paragraph.format(), ended.paragraph.tableDepth);
    }
    if (!destinationEnds)
        return;
    switch (ended.destination) {
    case Destination::FontTable:
        // Commits a font entry that lacked its ";".
        m_fonts.endGroup();
        break;
    case Destination::StyleEntry:
        commitStyle();
        break;
    case Destination::Picture:
        // A picture in a group that is itself skipped never got this far.
        if (m_state.destination == Destination::Text || m_state.destination == Destination::ListText
            || m_state.destination == Destination::ShapeInstructions)
            insertPicture();
        break;
    case Destination::FieldInstruction:
        // The field's result, read next in this group, shows where a hyperlink leads.
        if (const QString target = RtfFieldInstruction(m_decoder.decode(m_collected, m_codePage)).linkTarget();
            LessonLink::kindOf(target) != LessonLink::Kind::Refused)
            m_state.character.link = target;
        break;
    case Destination::BookmarkStart:
        // The name waits in m_bookmarks and becomes an anchor name of the next run of text.
        if (const QString name = m_decoder.decode(m_collected, m_codePage).trimmed(); !name.isEmpty())
            m_bookmarks.append(name);
        break;
    case Destination::ShapePropertyName:
        // This is set in the restored \shpinst state, so only a property named pib lets the \sv
        // that follows be read as a picture.
        m_state.shapePicture = m_collected == "pib";
        break;
    default:
        break;
    }
}

void RtfParser::handle(RtfToken token)
{
    // Inside a skipped group even destination words are dropped, so nothing nested in it can show
    // again.
    if (m_state.destination == Destination::Skipped)
        return;
    // Text and \'xx bytes keep gathering so that a character split across them decodes whole. Any
    // other token first decodes what has gathered.
    if (token.kind != RtfToken::Text && token.kind != RtfToken::HexByte)
        flushBytes();

    // The characters after \uN that stand in for it where Unicode is not read: a byte, a \'xx,
    // a control word or symbol each count as one.
    if (m_fallbackToSkip > 0) {
        if (token.kind != RtfToken::Text) {
            --m_fallbackToSkip;
            return;
        }
        const qsizetype skipped = std::min<qsizetype>(m_fallbackToSkip, token.word.size());
        m_fallbackToSkip -= int(skipped);
        token.word = token.word.sliced(skipped);
        if (token.word.isEmpty())
            return;
    }

    // \* marks only the control word that comes right after it.
    if (token.kind == RtfToken::ControlSymbol && token.symbol == '*') {
        m_ignorableDestination = true;
        return;
    }
    const bool ignorable = std::exchange(m_ignorableDestination, false);
    // Known destination words are taken whether or not a \* came before them.
    if (token.kind == RtfToken::ControlWord && changeDestination(token.word))
        return;
    // Style sheet entries of character styles are marked so too, and still read.
    if (ignorable && token.kind == RtfToken::ControlWord && m_state.destination != Destination::StyleEntry) {
        m_state.destination = Destination::Skipped;
        return;
    }

    switch (m_state.destination) {
    case Destination::Text:
    case Destination::ListText:
        handleText(token);
        break;
    case Destination::FontTable:
        if (token.kind == RtfToken::ControlWord)
            m_fonts.applyControlWord(token.word, token.parameter, m_codePage);
        else if (token.kind == RtfToken::Text)
            m_fonts.appendBytes(token.word);
        else if (token.kind == RtfToken::HexByte || token.kind == RtfToken::ControlSymbol)
            m_fonts.appendBytes(QByteArrayView(&token.symbol, 1));
        break;
    case Destination::ColourTable:
        if (token.kind == RtfToken::ControlWord)
            m_colours.applyControlWord(token.word, token.parameter);
        else if (token.kind == RtfToken::Text)
            m_colours.appendBytes(token.word);
        break;
    case Destination::StyleEntry:
        handleStyleEntry(token);
        break;
    case Destination::Picture:
        if (token.kind == RtfToken::ControlWord)
            m_picture.applyControlWord(token.word, token.parameter);
        else if (token.kind == RtfToken::Text)
            m_picture.appendHex(token.word);
        else if (token.kind == RtfToken::Binary)
            m_picture.appendBinary(token.word);
        break;
    case Destination::FieldInstruction:
    case Destination::BookmarkStart:
    case Destination::ShapePropertyName:
        // m_collected is shared by field instructions, bookmarks and shape property names. Each
        // one clears it when it starts.
        if (token.kind == RtfToken::Text)
            m_collected += token.word;
        else if (token.kind == RtfToken::HexByte || token.kind == RtfToken::ControlSymbol)
            m_collected += token.symbol;
        break;
    case Destination::ShapeInstructions:
        handleShapeWord(token);
        break;
    case Destination::NestedTableProperties:
        // Only the end of the nested row counts here; the rest describes its cells.
        if (token.kind == RtfToken::ControlWord && token.word == "nestrow") {
            flushText();
            // The depth is taken as at least 2, so a \nestrow without \itap still ends a nested
            // row and not the outer one.
            builder(m_state.inNote).endRow(std::max(m_state.paragraph.tableDepth, 2));
        }
        break;
    case Destination::StyleSheet:
    case Destination::Skipped:
        break;
    }
}

bool RtfParser::changeDestination(QByteArrayView word)
{
    if (word == "fonttbl") {
        m_state.destination = Destination::FontTable;
    } else if (word == "colortbl") {
        m_state.destination = Destination::ColourTable;
    } else if (word == "stylesheet") {
        m_state.destination = Destination::StyleSheet;
    } else if (word == "pict") {
        // The frame comes from \shpleft and its kin read earlier in \shpinst, and it gives the
        // picture its frame size.
        const bool inShape = m_state.destination == Destination::ShapeInstructions;
        const ShapeFrame &frame = m_state.shapeFrame;
        m_state.destination = Destination::Picture;
        m_picture = RtfPicture();
        if (inShape)
            m_picture.setFrameSize(frame.right - frame.left, frame.bottom - frame.top);
    } else if (word == "fldinst") {
        m_state.destination = Destination::FieldInstruction;
        m_collected.clear();
    } else if (word == "bkmkstart") {
        m_state.destination = Destination::BookmarkStart;
        m_collected.clear();
    } else if (word == "listtext" || word == "pntext") {
        m_state.destination = Destination::ListText;
    } else if (word == "footnote") {
        startFootnote();
    } else if (word == "shpinst") {
        m_state.destination = Destination::ShapeInstructions;
        m_state.shapeFrame = ShapeFrame();
    } else if (word == "sn" && m_state.destination == Destination::ShapeInstructions) {
        m_state.destination = Destination::ShapePropertyName;
        m_collected.clear();
    } else if (word == "sv" && m_state.destination == Destination::ShapeInstructions) {
        // Of all the values of a shape only its picture is shown.
        if (!m_state.shapePicture)
            m_state.destination = Destination::Skipped;
    } else if (word == "shptxt") {
        // Text in a shape is read as body text.
        m_state.destination = Destination::Text;
    } else if (word == "nesttableprops") {
        m_state.destination = Destination::NestedTableProperties;
    } else if (isSkippedDestination(word)) {
        m_state.destination = Destination::Skipped;
    } else {
        // An unknown word returns false, so it is handled as formatting or content. A shown
        // destination returns true and keeps the current destination, so its content is read like
        // the surrounding text.
        return isShownDestination(word);
    }
    return true;
}

void RtfParser::startFootnote()
{
    // A footnote inside a note is not shown.
    if (m_state.inNote) {
        m_state.destination = Destination::Skipped;
        return;
    }
    if (!m_notesBuilder) {
        m_notesDocument = std::make_unique<QTextDocument>();
        // The notes builder is made at the first footnote. Like the body's builder, it either
        // measures or writes, depending on this parser.
        m_notesBuilder = measures() ? std::make_unique<RtfDocumentBuilder>(*m_notesDocument)
                                    : std::make_unique<RtfDocumentBuilder>(*m_notesDocument, m_sizes->notes);
    }
    // \chftn reads this count.
    ++m_footnoteCount;
    m_state.destination = Destination::Text;
    m_state.inNote = true;
    // A note's tables are its own, not those around its mark.
    m_state.paragraph.tableDepth = 0;
}

void RtfParser::handleShapeWord(const RtfToken &token)
{
    if (token.kind != RtfToken::ControlWord)
        return;
    ShapeFrame &frame = m_state.shapeFrame;
    if (token.word == "shpleft")
        frame.left = token.parameter;
    else if (token.word == "shptop")
        frame.top = token.parameter;
    else if (token.word == "shpright")
        frame.right = token.parameter;
    else if (token.word == "shpbottom")
        frame.bottom = token.parameter;
}

void RtfParser::handleStyleEntry(const RtfToken &token)
{
    if (token.kind == RtfToken::ControlWord) {
        if (token.word == "s") {
            m_styleKind = RtfStyleSheet::Kind::Paragraph;
            m_styleNumber = token.parameter;
        } else if (token.word == "cs") {
            m_styleKind = RtfStyleSheet::Kind::Character;
            m_styleNumber = token.parameter;
        } else if (token.word == "ds" || token.word == "ts" || token.word == "tsrowd") {
            m_styleNumber = -1;
        } else if (!m_state.character.apply(token.word, token.hasParameter, token.parameter)) {
            m_state.paragraph.apply(token.word, token.hasParameter, token.parameter);
        }
    } else if (token.kind == RtfToken::Text && token.word.contains(';')) {
        // A ";" ends the entry. The entry's group end then finds m_styleNumber at -1, so the style
        // is stored once.
        commitStyle();
    }
}

void RtfParser::commitStyle()
{
    if (m_styleNumber < 0)
        return;
    // A style is the whole state gathered since its entry's group opened, both paragraph and
    // character.
    m_styles.add(m_styleKind, m_styleNumber, {m_state.paragraph, m_state.character});
    m_styleNumber = -1;
}

void RtfParser::applyStyle(RtfStyleSheet::Kind kind, int number)
{
    const RtfStyleSheet::Style *style = m_styles.style(kind, number);
    if (!style)
        return;
    // Only a paragraph style replaces paragraph formatting. Its table depth is kept so the
    // paragraph stays in the table it lies in.
    if (kind == RtfStyleSheet::Kind::Paragraph) {
        const int tableDepth = m_state.paragraph.tableDepth;
        m_state.paragraph = style->paragraph;
        m_state.paragraph.tableDepth = tableDepth;
    }
    // Both kinds of style replace all character formatting, keeping only the link the text lies
    // in.
    const QString link = m_state.character.link;
    m_state.character = style->character;
    m_state.character.link = link;
}

void RtfParser::handleText(const RtfToken &token)
{
    switch (token.kind) {
    case RtfToken::Text:
        appendBytes(token.word);
        break;
    case RtfToken::HexByte:
        appendBytes(QByteArrayView(&token.symbol, 1));
        break;
    case RtfToken::ControlSymbol:
        handleTextSymbol(token.symbol);
        break;
    case RtfToken::ControlWord:
        handleTextControlWord(token);
        break;
    default:
        break;
    }
}

void RtfParser::handleTextSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // An escaped brace or backslash goes through the byte buffer like plain text.
        appendBytes(QByteArrayView(&symbol, 1));
        break;
    case '~':
        // \~ is a no-break space, \- a soft hyphen and \_ a non-breaking hyphen.
        appendCharacters(u"\u00A0");
        break;
    case '-':
        appendCharacters(u"\u00AD");
        break;
    case '_':
        appendCharacters(u"\u2011");
        break;
    default:
        break;
    }
}

void RtfParser::handleTextControlWord(const RtfToken &token)
{
    // The order matters: character words are tried first, then paragraph words, then the rest
    // below.
    if (m_state.character.apply(token.word, token.hasParameter, token.parameter))
        return;
    // A list's number lies inside its paragraph; what its group says of paragraphs is not read.
    RtfParagraphProperties ignored;
    // Formatting in list text goes to a throwaway copy, but tableDepth below still reads the real
    // paragraph.
    RtfParagraphProperties &paragraph =
        m_state.destination == Destination::ListText ? ignored : m_state.paragraph;
    if (paragraph.apply(token.word, token.hasParameter, token.parameter))
        return;
    const WordMeaning *meaning = findWord(token.word);
    if (!meaning)
        return;
    const int tableDepth = m_state.paragraph.tableDepth;
    switch (meaning->word) {
    case Word::Paragraph:
        endParagraph();
        break;
    case Word::Page:
        endParagraph(true);
        break;
    case Word::Line:
        appendCharacters(u"\u2028");
        break;
    case Word::Tab:
        appendCharacters(u"\t");
        break;
    case Word::Cell:
        flushText();
        // \cell always ends a cell at depth 1, which closes any nested table still open.
        builder(m_state.inNote).endCell(m_state.paragraph.format(), 1);
        break;
    case Word::NestedCell:
        flushText();
        // A \nestcell below depth 2 is taken as depth 2.
        builder(m_state.inNote).endCell(m_state.paragraph.format(), std::max(tableDepth, 2));
        break;
    case Word::Row:
        flushText();
        builder(m_state.inNote).endRow(1);
        break;
    case Word::NestedRow:
        flushText();
        builder(m_state.inNote).endRow(std::max(tableDepth, 2));
        break;
    case Word::Plain: {
        const QString link = m_state.character.link;
        // \plain resets character formatting to the default font, but a field's link stays.
        m_state.character = plainCharacter();
        m_state.character.link = link;
        break;
    }
    case Word::ParagraphStyle:
        // \s in list text does not restyle the paragraph.
        if (m_state.destination == Destination::Text)
            applyStyle(RtfStyleSheet::Kind::Paragraph, token.parameter);
        break;
    case Word::CharacterStyle:
        applyStyle(RtfStyleSheet::Kind::Character, token.parameter);
        break;
    case Word::FootnoteNumber:
        // In a note, the count already includes that note. In body text the mark belongs to the
        // note that starts next, so one is added.
        appendCharacters(QString::number(m_state.inNote ? m_footnoteCount : m_footnoteCount + 1));
        break;
    case Word::Unicode: {
        // \u takes a signed 16-bit number: \u-3913 is U+F0B7. A character that is dropped drops
        // the bytes that stand in for it too.
        m_fallbackToSkip = m_state.unicodeFallback;
        int code = token.parameter < 0 ? token.parameter + 0x10000 : token.parameter;
        // Code 0 gives no character, yet the fallback set above is still skipped.
        if (code <= 0 || code > 0xFFFF)
            break;
        // Under a font of the symbol code page, the code is mapped through symbolCharacter.
        if (currentCodePage() == RtfTextDecoder::symbolCodePage)
            code = RtfTextDecoder::symbolCharacter(char16_t(code));
        const char16_t character = char16_t(code);
        appendCharacters(QStringView(&character, 1));
        break;
    }
    case Word::UnicodeFallback:
        m_state.unicodeFallback = std::max(token.parameter, 0);
        break;
    case Word::CodePage:
        // \ansicpg0 or a negative value leaves the code page as it was.
        if (token.parameter > 0)
            m_codePage = token.parameter;
        break;
    case Word::MacCodePage:
        m_codePage = 10000;
        break;
    case Word::PcCodePage:
        m_codePage = 437;
        break;
    case Word::PcaCodePage:
        m_codePage = 850;
        break;
    case Word::DefaultFont:
        m_defaultFont = token.parameter;
        // Text that has had no \f so far also takes the default font.
        if (m_state.character.font < 0)
            m_state.character.font = m_defaultFont;
        break;
    case Word::Character:
        appendCharacters(QStringView(&meaning->character, 1));
        break;
    }
}

RtfDocumentBuilder &RtfParser::builder(bool inNote)
{
    return inNote ? *m_notesBuilder : m_builder;
}

int RtfParser::currentCodePage() const
{
    const RtfFontTable::Font *font = m_fonts.font(m_state.character.font);
    // The current font's code page wins. An undeclared font, or one with code page 0, falls back
    // to the document's code page.
    return font && font->codePage > 0 ? font->codePage : m_codePage;
}

RtfCharacterProperties RtfParser::plainCharacter() const
{
    RtfCharacterProperties plain;
    plain.font = m_defaultFont;
    return plain;
}

void RtfParser::appendBytes(QByteArrayView bytes)
{
    // A run's code page is fixed by its first byte. This holds because any control word, including
    // \f, decodes the run before it takes effect.
    if (m_bytes.isEmpty())
        m_bytesCodePage = currentCodePage();
    m_bytes += bytes;
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    appendCharacters(m_decoder.decode(m_bytes, m_bytesCodePage));
    m_bytes.clear();
}

void RtfParser::appendCharacters(QStringView characters)
{
    // Hidden text is dropped before it can start or split a run.
    if (m_state.character.hidden || characters.isEmpty())
        return;
    const int tableDepth = m_state.paragraph.tableDepth;
    // A run is written when its formatting, table depth or note changes. It is also written
    // whenever bookmarks are pending, so each anchor lies at the start of a run of its own.
    if (!m_text.isEmpty()
        && (m_textCharacter != m_state.character || m_textTableDepth != tableDepth || m_textInNote != m_state.inNote
            || !m_bookmarks.isEmpty()))
        flushText();
    if (m_text.isEmpty()) {
        m_textCharacter = m_state.character;
        m_textTableDepth = tableDepth;
        m_textInNote = m_state.inNote;
        // The run takes the pending bookmarks and clears them, so each name anchors only one run.
        m_textBookmarks = std::exchange(m_bookmarks, {});
    }
    for (const QChar c : characters) {
        if (!isNoCharacter(c))
            m_text += c;
    }
}

void RtfParser::flushText()
{
    if (m_text.isEmpty())
        return;
    // The run's own properties are used, not the current ones, since formatting may have changed
    // after the run ended.
    QTextCharFormat format = characterFormat(m_textCharacter);
    if (!m_textBookmarks.isEmpty()) {
        // The place a link to "#name" leads to.
        format.setAnchor(true);
        format.setAnchorNames(std::exchange(m_textBookmarks, {}));
    }
    // The run goes to the builder and depth it was gathered at, not the current ones.
    builder(m_textInNote).insertText(m_text, format, m_textTableDepth);
    m_text.clear();
}

void RtfParser::endParagraph(bool pageBreakAfter)
{
    flushText();
    QTextBlockFormat format = m_state.paragraph.format();
    if (pageBreakAfter)
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
    builder(m_state.inNote).endParagraph(format, m_state.paragraph.tableDepth);
}

void RtfParser::insertPicture()
{
    flushText();
    if (measures()) {
        // While measuring, only the picture's place counts. A null image keeps the table cells in
        // step without any decoding.
        builder(m_state.inNote).insertImage(QImage(), QSizeF(), m_state.paragraph.tableDepth);
        return;
    }
    QSizeF size;
    bool overBudget = false;
    // Decoding is given what is left of the lesson's picture budget. The bytes of each result are
    // then charged against that budget.
    QImage image = m_picture.decode(&size, InputLimits::lessonPictureBytes - m_pictureBytes, &overBudget);
    m_pictureBytes += image.sizeInBytes();
    const bool missing = image.isNull();
    if (missing)
        image = RtfPicture::placeholder(size);
    const QString toolTip = overBudget ? RtfReader::tooManyPicturesText : RtfReader::missingPictureText;
    builder(m_state.inNote).insertImage(image, size, m_state.paragraph.tableDepth, missing ? toolTip : QString());
}

void RtfParser::appendNotes()
{
    // Only the writing pass appends notes. The measuring pass only sized their tables.
    if (!m_notesBuilder || measures())
        return;
    // The last note's paragraph takes a default format when no mark ended it.
    m_notesBuilder->finish(QTextBlockFormat());
    QTextCursor end(&m_document);
    end.movePosition(QTextCursor::End);
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    // A block with a full-width trailing rule separates the notes from the body. An empty block
    // after it receives the notes' fragment.
    end.insertBlock(rule);
    end.insertBlock(QTextBlockFormat());
    end.insertFragment(QTextDocumentFragment(m_notesDocument.get()));
    // The notes' pictures are resources of their own document.
    for (QTextBlock block = m_notesDocument->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            // Each image name found in the notes is added to the main document with the same
            // image, so the inserted fragment can still show it.
            const QUrl name(format.toImageFormat().name());
            m_document.addResource(QTextDocument::ImageResource, name,
                                   m_notesDocument->resource(QTextDocument::ImageResource, name));
        }
    }
}

QTextCharFormat RtfParser::characterFormat(const RtfCharacterProperties &properties)
{
    // Only the last conversion is cached. Consecutive runs with equal properties reuse one
    // QTextCharFormat without another font and colour lookup.
    if (!m_formatValid || properties != m_formatProperties) {
        m_format = properties.format(m_fonts, m_colours);
        m_formatProperties = properties;
        m_formatValid = true;
    }
    return m_format;
}
