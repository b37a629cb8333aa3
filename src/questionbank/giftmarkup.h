#pragma once

#include <QString>

// The text of a GIFT file: its backslash escapes and the formats a text may be written in.
namespace GiftMarkup {

enum class Format { Moodle, Html, Markdown, Plain };

// Every escape (\~ \= \# \{ \} \: \\ \n) turned into a private character, so that the question's
// structure can be read by its plain marks; restore() or plainText() brings the characters back.
QString protect(const QString &raw);
QString restore(const QString &protectedText);

// Takes a leading "[html]", "[moodle]", "[markdown]" or "[plain]" off the text and gives the
// format it names, or `fallback` when there is none.
Format takeFormat(QString &protectedText, Format fallback);

// What a learner reads: escapes resolved, HTML (Moodle's own format included) and Markdown
// rendered to their text, made one line (QuestionBank::oneLine).
QString plainText(const QString &protectedText, Format format);

// The text written so that a GIFT reader gives it back as it is: special characters escaped,
// line breaks as \n.
QString escape(const QString &text);

}
