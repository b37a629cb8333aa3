/*
 * Reads RTF in one pass: each token from the tokenizer first goes through group handling, then to
 * the handler of the current destination, which fills the font table, the colour table, a picture
 * or the text. Text bytes gather in m_bytes under one code page and are decoded as soon as any
 * other kind of token arrives. The decoded characters gather in m_text while their formatting
 * holds, and go to the document builder as one run. Each opening brace saves the group state on
 * m_enclosing and each closing one restores it, so formatting set inside a group ends with it.
 */
#include "rtfreader.h"

#include "apperror.h"
#include "textfile.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Deeper groups are read as if their braces were not there and their content dropped: no writer
// nests that deep, and the stack of saved states stays small.
constexpr size_t maximumDepth = 1000;

// The kinds of text control word that findWord knows; a Character word stands for the single fixed
// character held in its WordMeaning.
enum class Word {
    Paragraph, Line, Tab, Cell, Row, NestedCell, NestedRow, Plain, Unicode, UnicodeFallback,
    CodePage, MacCodePage, PcCodePage, PcaCodePage, DefaultFont, Character,
};

struct WordMeaning
{
    Word word;
    char16_t character = 0;
};

// Looks the word up in a table built on first use; the result is null for any unlisted word, which
// handleTextControlWord then ignores. \page is read as a line break, the same as \line.
const WordMeaning *findWord(QByteArrayView word)
{
    static const std::unordered_map<std::string_view, WordMeaning> words = {
        {"par", {Word::Paragraph}}, {"line", {Word::Line}}, {"page", {Word::Line}},
        {"tab", {Word::Tab}}, {"cell", {Word::Cell}}, {"row", {Word::Row}},
        {"nestcell", {Word::NestedCell}}, {"nestrow", {Word::NestedRow}},
        {"plain", {Word::Plain}}, {"u", {Word::Unicode}}, {"uc", {Word::UnicodeFallback}},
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
        "docvar", "doccomm", "falt", "fchars", "filetbl", "fldinst", "fontemb", "fontfile", "footer",
        "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator",
        "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles", "lchars",
        "listoverridetable", "listpicture", "listtable", "nonshppict", "objclass", "objdata",
        "operator", "panose", "pgdsctbl", "pn", "pnseclvl", "pntxta", "pntxtb", "printim", "private",
        "revtbl", "revtim", "rsidtbl", "rxe", "shprslt", "stylesheet", "subject", "tc", "template",
        "themedata", "title", "txe", "userprops", "xe", "xmlnstbl",
    };
    return words.contains(std::string_view(word.data(), size_t(word.size())));
}

// Groups that hold shown text, known so that a \* before them does not hide them.
bool isShownDestination(QByteArrayView word)
{
    static const std::unordered_set<std::string_view> words = {
        "field", "fldrslt", "listtext", "object", "pntext", "result", "shp", "shppict", "upr",
    };
    return words.contains(std::string_view(word.data(), size_t(word.size())));
}

}

const QString RtfReader::missingPictureText = u"[рисунок не показан]"_qs;

RtfReader::RtfReader(QTextDocument &document)
    : m_builder(document)
{
}

// Undo is switched off while the content is replaced, so loading leaves no undo steps, and is then
// set back to what it was. Only the "{\rtf" prefix decides between RTF and plain text.
void RtfReader::read(const QByteArray &bytes, QTextDocument &document)
{
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (bytes.startsWith("{\\rtf")) {
        // One edit for the whole lesson: Qt otherwise rescans every table of the document
        // after each change to any of them.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        RtfReader reader(document);
        reader.parse(bytes);
        edit.endEditBlock();
    } else {
        document.setPlainText(TextFile::decode(bytes));
    }
    document.setUndoRedoEnabled(undoRedo);
}

void RtfReader::load(const QString &path, QTextDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"Cannot open file "_qs + path);
    read(file.readAll(), document);
}

void RtfReader::parse(QByteArrayView source)
{
    RtfTokenizer tokenizer(source);
    // A brace that closes the outermost group stops reading, so anything after the final brace is
    // ignored. Tokens beyond the depth limit are dropped, but their braces are still counted.
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::End; token = tokenizer.next()) {
        if (token.kind == RtfToken::GroupStart) {
            openGroup();
        } else if (token.kind == RtfToken::GroupEnd) {
            if (!closeGroup())
                break;
        } else if (m_overflowDepth == 0) {
            handle(token);
        }
    }
    // Pending bytes are flushed before pending text because flushBytes feeds m_text; the builder
    // then ends the last paragraph.
    flushBytes();
    flushText();
    m_builder.finish(m_state.paragraph.format());
}

void RtfReader::openGroup()
{
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableDestination = false;
    // The first brace is the document's own group and saves nothing, so m_enclosing holds only
    // inner groups and is empty again when the document's group closes.
    if (!m_started) {
        m_started = true;
    } else if (m_overflowDepth > 0 || m_enclosing.size() >= maximumDepth) {
        ++m_overflowDepth;
    } else {
        m_enclosing.push_back(m_state);
    }
}

bool RtfReader::closeGroup()
{
    flushBytes();
    m_fallbackToSkip = 0;
    m_ignorableDestination = false;
    // A brace inside the overflow only lowers the count; the state stays that of the deepest group
    // that was saved.
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    if (m_enclosing.empty())
        return false;
    // The ended destination is taken before the state is restored, because endDestination compares
    // it with the destination of the enclosing group.
    const Destination ended = m_state.destination;
    m_state = m_enclosing.back();
    m_enclosing.pop_back();
    endDestination(ended);
    return true;
}

void RtfReader::endDestination(Destination ended)
{
    if (ended == Destination::FontTable)
        m_fonts.endGroup();
    // A picture in a group that is itself skipped never got this far.
    if (ended == Destination::Picture
        && (m_state.destination == Destination::Text || m_state.destination == Destination::ShapeInstructions))
        insertPicture();
}

void RtfReader::handle(RtfToken token)
{
    if (m_state.destination == Destination::Skipped)
        return;
    // Gathered bytes are decoded before any token that is not more of them, so a change of font or
    // code page applies only to bytes after it.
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

    // \* marks the control word that follows as a destination that is dropped unless it is known.
    if (token.kind == RtfToken::ControlSymbol && token.symbol == '*') {
        m_ignorableDestination = true;
        return;
    }
    const bool ignorable = std::exchange(m_ignorableDestination, false);
    // A known destination is taken even after \*; only a control word that changeDestination does
    // not recognise, coming right after \*, makes the group skipped.
    if (token.kind == RtfToken::ControlWord && changeDestination(token.word))
        return;
    if (ignorable && token.kind == RtfToken::ControlWord) {
        // The rest of the group is dropped: handle returns at its start for every later token
        // until the group closes and the state is restored.
        m_state.destination = Destination::Skipped;
        return;
    }

    switch (m_state.destination) {
    case Destination::Text:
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
    case Destination::Picture:
        if (token.kind == RtfToken::ControlWord)
            m_picture.applyControlWord(token.word, token.parameter);
        else if (token.kind == RtfToken::Text)
            m_picture.appendHex(token.word);
        else if (token.kind == RtfToken::Binary)
            m_picture.appendBinary(token.word);
        break;
    // Shape instructions only give a \pict inside them a place to be shown; all other tokens in
    // them are dropped.
    case Destination::ShapeInstructions:
    case Destination::Skipped:
        break;
    }
}

bool RtfReader::changeDestination(QByteArrayView word)
{
    if (word == "fonttbl")
        m_state.destination = Destination::FontTable;
    else if (word == "colortbl")
        m_state.destination = Destination::ColourTable;
    else if (word == "pict") {
        m_state.destination = Destination::Picture;
        // Each \pict starts from an empty picture, so no data or size words of an earlier one
        // carry over.
        m_picture = RtfPicture();
    } else if (word == "shpinst")
        m_state.destination = Destination::ShapeInstructions;
    else if (word == "shptxt")
        m_state.destination = Destination::Text;
    else if (isSkippedDestination(word))
        m_state.destination = Destination::Skipped;
    else
        return isShownDestination(word);
    return true;
}

void RtfReader::handleText(const RtfToken &token)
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

void RtfReader::handleTextSymbol(char symbol)
{
    switch (symbol) {
    // Escaped braces and backslashes are ordinary bytes of the text, decoded in the current code
    // page.
    case '\\':
    case '{':
    case '}':
        appendBytes(QByteArrayView(&symbol, 1));
        break;
    case '~':
        appendCharacters(QString(QChar::Nbsp));
        break;
    case '-':
        appendCharacters(QString(QChar::SoftHyphen));
        break;
    case '_':
        // \_ is a non-breaking hyphen.
        appendCharacters(QString(QChar(u'\u2011')));
        break;
    default:
        break;
    }
}

void RtfReader::handleTextControlWord(const RtfToken &token)
{
    // Character formatting is tried first, then paragraph formatting; a word taken by either never
    // reaches the lookup below.
    if (m_state.character.apply(token.word, token.hasParameter, token.parameter))
        return;
    if (m_state.paragraph.apply(token.word, token.hasParameter, token.parameter))
        return;
    const WordMeaning *meaning = findWord(token.word);
    if (!meaning)
        return;
    switch (meaning->word) {
    case Word::Paragraph:
        endParagraph();
        break;
    case Word::Line:
        appendCharacters(QString(QChar::LineSeparator));
        break;
    case Word::Tab:
    // A nested cell and a nested row are written as a tab and a line break, not as a table of
    // their own.
    case Word::NestedCell:
        appendCharacters(u"\t"_qs);
        break;
    case Word::NestedRow:
        appendCharacters(QString(QChar::LineSeparator));
        break;
    case Word::Cell:
        // Pending text is sent before the cell or row ends, so it lands in that cell rather than
        // the next.
        flushText();
        m_builder.endCell(m_state.paragraph.format());
        break;
    case Word::Row:
        flushText();
        m_builder.endRow();
        break;
    case Word::Plain:
        // \plain resets character formatting but keeps the font named by \deff.
        m_state.character = RtfCharacterProperties();
        m_state.character.font = m_defaultFont;
        break;
    case Word::Unicode: {
        // \u takes a signed 16-bit number: \u-3913 is U+F0B7.
        int code = token.parameter < 0 ? token.parameter + 0x10000 : token.parameter;
        if (code <= 0 || code > 0xFFFF)
            break;
        if (currentCodePage() == RtfTextDecoder::symbolCodePage)
            code = RtfTextDecoder::symbolCharacter(char16_t(code));
        appendCharacters(QString(QChar(char16_t(code))));
        m_fallbackToSkip = m_state.unicodeFallback;
        break;
    }
    case Word::UnicodeFallback:
        m_state.unicodeFallback = std::max(token.parameter, 0);
        break;
    case Word::CodePage:
        // \ansicpg0 or a negative value keeps the code page already in force; \mac, \pc and \pca
        // below set fixed code page numbers.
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
        // Text that has no font of its own yet takes the default font.
        if (m_state.character.font < 0)
            m_state.character.font = m_defaultFont;
        break;
    case Word::Character:
        appendCharacters(QString(QChar(meaning->character)));
        break;
    }
}

int RtfReader::currentCodePage() const
{
    const RtfFontTable::Font *font = m_fonts.font(m_state.character.font);
    // A font's own code page wins, and the document's code page is used when the font is unknown
    // or names none.
    return font && font->codePage > 0 ? font->codePage : m_codePage;
}

void RtfReader::appendBytes(QByteArrayView bytes)
{
    // The code page is taken with the first byte of a run; a run never mixes code pages, because
    // any token that could change the code page flushes it first.
    if (m_bytes.isEmpty())
        m_bytesCodePage = currentCodePage();
    m_bytes += bytes;
}

void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    appendCharacters(m_decoder.decode(m_bytes, m_bytesCodePage));
    m_bytes.clear();
}

void RtfReader::appendCharacters(const QString &characters)
{
    // Hidden text and empty strings add nothing.
    if (m_state.character.hidden || characters.isEmpty())
        return;
    // Characters join the open run only while the character properties and table state are
    // unchanged; otherwise the run so far is sent to the builder first.
    if (!m_text.isEmpty() && (m_textCharacter != m_state.character || m_textInTable != m_state.paragraph.inTable))
        flushText();
    if (m_text.isEmpty()) {
        m_textCharacter = m_state.character;
        m_textInTable = m_state.paragraph.inTable;
    }
    m_text += characters;
}

void RtfReader::flushText()
{
    if (m_text.isEmpty())
        return;
    m_builder.insertText(m_text, characterFormat(m_textCharacter), m_textInTable);
    m_text.clear();
}

void RtfReader::endParagraph()
{
    flushText();
    m_builder.endParagraph(m_state.paragraph.format(), m_state.paragraph.inTable);
}

void RtfReader::insertPicture()
{
    QSizeF size;
    const QImage image = m_picture.decode(&size);
    if (image.isNull()) {
        appendCharacters(missingPictureText);
        return;
    }
    // Pending text is sent first so that it stays before the picture.
    flushText();
    m_builder.insertImage(image, size, m_state.paragraph.inTable);
}

QTextCharFormat RtfReader::characterFormat(const RtfCharacterProperties &properties)
{
    // The format from the last call is reused while the properties are equal, so consecutive runs
    // in the same formatting build it only once.
    if (!m_formatValid || properties != m_formatProperties) {
        m_format = properties.format(m_fonts, m_colours);
        m_formatProperties = properties;
        m_formatValid = true;
    }
    return m_format;
}
