/*
 * Reads and writes the text of GIFT questions. protect() swaps each backslash escape for a private
 * character, so that later searches for ~ = # { } : find only real marks, and restore() maps the
 * characters back. takeFormat() strips a leading format tag, and plainText() renders the restored
 * text by its format. escape() works the other way, for writing. Any search for marks must come
 * after protect(), because the private characters are numbered by their position in `escapable`.
 */
#include "giftmarkup.h"

#include "questionbank.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace GiftMarkup {

namespace {

// The characters a backslash escapes, in the order of their private stand-ins; "n" stands for a
// line break.
const QString escapable = u"\\~=#{}:n"_qs;
constexpr char16_t firstStandIn = 0xE000;

// Index i of `escapable` maps to 0xE000 + i, so "\{" at index 4 becomes 0xE004; restore() walks
// the same order back.
QChar standIn(qsizetype index)
{
    return QChar(char16_t(firstStandIn + index));
}

struct FormatName
{
    QString prefix;
    Format format;
};

const FormatName formatNames[] = {
    {u"[html]"_qs, Format::Html},
    {u"[moodle]"_qs, Format::Moodle},
    {u"[markdown]"_qs, Format::Markdown},
    {u"[plain]"_qs, Format::Plain},
};

// A "<" that cannot open a tag ("2 < 3") is text to a browser; Qt's reader would take it for one.
QString htmlToText(const QString &html)
{
    static const QRegularExpression looseLessThan(u"<(?![A-Za-z/!?])"_qs);
    QString text = html;
    text.replace(looseLessThan, u"&lt;"_qs);
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

QString markdownToText(const QString &markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown);
    return document.toPlainText();
}

}

QString protect(const QString &raw)
{
    QString result;
    result.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash at the end of the text, or before a character not in `escapable`, is copied
        // as written, together with what follows it.
        const qsizetype escaped = raw[i] == u'\\' && i + 1 < raw.size() ? escapable.indexOf(raw[i + 1]) : -1;
        if (escaped >= 0) {
            result += standIn(escaped);
            ++i;
        } else {
            result += raw[i];
        }
    }
    return result;
}

QString restore(const QString &protectedText)
{
    QString result = protectedText;
    // Index 7 ("n") comes back as a line break rather than the letter, which matches escape()
    // writing a break as "\n".
    for (qsizetype index = 0; index < escapable.size(); ++index)
        result.replace(standIn(index), escapable[index] == u'n' ? QChar(u'\n') : escapable[index]);
    return result;
}

Format takeFormat(QString &protectedText, Format fallback)
{
    qsizetype start = 0;
    while (start < protectedText.size() && protectedText[start].isSpace())
        ++start;
    for (const FormatName &name : formatNames) {
        // The tag matches in any case after leading white space; only on a match is that white
        // space removed with it, otherwise the text is left untouched.
        if (QStringView(protectedText).mid(start).startsWith(name.prefix, Qt::CaseInsensitive)) {
            protectedText.remove(0, start + name.prefix.size());
            return name.format;
        }
    }
    return fallback;
}

QString plainText(const QString &protectedText, Format format)
{
    const QString text = restore(protectedText);
    switch (format) {
    case Format::Plain:
        return QuestionBank::oneLine(text);
    case Format::Markdown:
        return QuestionBank::oneLine(markdownToText(text));
    case Format::Html:
    case Format::Moodle:
        break;
    }
    return QuestionBank::oneLine(htmlToText(text));
}

QString escape(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n') {
            result += u"\\n"_qs;
            continue;
        }
        // A bare "n" is escapable only as the code for a line break, so a plain letter n is
        // written without a backslash.
        if (c != u'n' && escapable.contains(c))
            result += u'\\';
        result += c;
    }
    return result;
}

}
