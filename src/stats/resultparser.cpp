#include "resultparser.h"

#include <QRegularExpression>
#include <QStringView>

namespace ResultParser {

namespace {

// The time is the long time format of the machine that wrote the entry and the date its short date
// format: "14:05:09 06.12.2026" with Russian settings, "2:05:09 PM" or "2026-12-06" with others,
// "06.12.26" from older systems. Slashed dates are left unread: "06/12/2026" is June under one
// setting and December under another.
const QRegularExpression &keyPattern()
{
    static const QRegularExpression pattern(
        uR"(^\(?(.*) ([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?(?: ?([AaPp])\.?[Mm]\.?)? )"
        uR"((?:([0-9]{1,2})\.([0-9]{1,2})\.([0-9]{4}|[0-9]{2})|([0-9]{4})-([0-9]{1,2})-([0-9]{1,2}))\)?$)"_qs);
    return pattern;
}

// Any of the three word forms goes with any number: older versions wrote "11 балл" and "12 балла".
const QRegularExpression &valuePattern()
{
    static const QRegularExpression pattern(
        uR"(^\s*(?:Результаты тестирования:\s*)?Всего\s+([-+]?[0-9]+)\s+(?:баллов|балла|балл)\s+)"
        uR"(Время\s+([0-9]+)\s+(?:секунды|секунда|секунд)(?:\s+(.*?))?\s*$)"_qs,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QTime timeOf(const QRegularExpressionMatch &match)
{
    int hour = match.captured(2).toInt();
    const QString half = match.captured(5).toLower();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (half == u"p" ? 12 : 0);
    }
    return QTime(hour, match.captured(3).toInt(), match.captured(4).toInt());
}

QDate dateOf(const QRegularExpressionMatch &match)
{
    if (match.capturedLength(6) == 0)
        return QDate(match.captured(9).toInt(), match.captured(10).toInt(), match.captured(11).toInt());
    int year = match.captured(8).toInt();
    if (match.capturedLength(8) == 2)
        year += 2000;
    return QDate(year, match.captured(7).toInt(), match.captured(6).toInt());
}

// The digits of text[from, from + count), or -1.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QString textOf(QStringView text, SharedTexts *shared)
{
    return shared ? shared->of(text) : text.toString();
}

// The form this system writes, "(title HH:mm:ss dd.MM.yyyy)", read without the pattern: a school
// holds tens of thousands of entries. Anything else goes to the pattern.
bool parseWrittenKey(QStringView key, ParsedResult &result, bool withTitle, SharedTexts *shared)
{
    constexpr qsizetype moment = 20;  // " HH:mm:ss dd.MM.yyyy"
    const qsizetype size = key.size();
    if (size < moment + 2 || key.front() != u'(' || key.back() != u')')
        return false;
    const QStringView tail = key.sliced(size - 1 - moment, moment);
    if (tail[0] != u' ' || tail[3] != u':' || tail[6] != u':' || tail[9] != u' ' || tail[12] != u'.' || tail[15] != u'.')
        return false;
    const int hour = digitsAt(tail, 1, 2), minute = digitsAt(tail, 4, 2), second = digitsAt(tail, 7, 2);
    const int day = digitsAt(tail, 10, 2), month = digitsAt(tail, 13, 2), year = digitsAt(tail, 16, 4);
    if (hour < 0 || minute < 0 || second < 0 || day < 0 || month < 0 || year < 0)
        return false;
    if (withTitle)
        result.test = textOf(key.sliced(1, size - 2 - moment), shared);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (date.isValid() && time.isValid())
        result.finished = QDateTime(date, time, Qt::UTC);
    return true;
}

// A whole number of text[at...] up to the next space, or none; at is moved past it.
std::optional<int> numberAt(QStringView text, qsizetype &at)
{
    const qsizetype end = text.indexOf(u' ', at);
    if (end < 0)
        return std::nullopt;
    const QStringView token = text.sliced(at, end - at);
    at = end + 1;
    // Up to nine digits, signed or not, read here; anything else as toInt reads it.
    const qsizetype sign = !token.isEmpty() && (token[0] == u'-' || token[0] == u'+') ? 1 : 0;
    if (const qsizetype digits = token.size() - sign; digits >= 1 && digits <= 9) {
        if (const int value = digitsAt(token, sign, digits); value >= 0)
            return token[0] == u'-' ? -value : value;
    }
    bool ok = false;
    const int value = token.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The word of text[at...] if it is one of the forms, up to a space or the end; at is moved past it.
bool wordAt(QStringView text, qsizetype &at, std::initializer_list<QStringView> forms)
{
    for (const QStringView form : forms) {
        const qsizetype end = at + form.size();
        if (text.sliced(at).startsWith(form) && (end == text.size() || text[end] == u' ')) {
            at = std::min(end + 1, text.size());
            return true;
        }
    }
    return false;
}

// The line the test window writes, "Результаты тестирования: Всего N балл(а/ов) Время S
// секунд(а/ы) grade", read without the pattern; anything else goes to the pattern.
bool parseWrittenLine(QStringView value, ParsedResult &result, SharedTexts *shared)
{
    constexpr QStringView head = u"Результаты тестирования: Всего ";
    constexpr QStringView time = u"Время ";
    if (!value.startsWith(head))
        return false;
    qsizetype at = head.size();
    const std::optional<int> points = numberAt(value, at);
    if (!points || !wordAt(value, at, {u"баллов", u"балла", u"балл"}) || !value.sliced(at).startsWith(time))
        return false;
    at += time.size();
    const std::optional<int> seconds = numberAt(value, at);
    if (!seconds || !wordAt(value, at, {u"секунды", u"секунда", u"секунд"}))
        return false;
    const QStringView grade = value.sliced(at);
    if (!grade.isEmpty() && (grade.front().isSpace() || grade.back().isSpace()))
        return false;
    result.points = points;
    result.seconds = seconds;
    result.grade = textOf(grade, shared);
    return true;
}

// The title (when asked for) and the moment of a key.
void parseKey(const QString &key, ParsedResult &result, bool withTitle, SharedTexts *shared)
{
    if (parseWrittenKey(key, result, withTitle, shared))
        return;
    const QRegularExpressionMatch keyMatch = keyPattern().match(key);
    if (keyMatch.hasMatch()) {
        if (withTitle)
            result.test = keyMatch.captured(1);
        const QDate date = dateOf(keyMatch);
        const QTime time = timeOf(keyMatch);
        if (date.isValid() && time.isValid())
            result.finished = QDateTime(date, time, Qt::UTC);
    }
}

}

QDateTime finished(const QString &key)
{
    ParsedResult result;
    parseKey(key, result, false, nullptr);
    return result.finished;
}

ParsedResult parse(const QString &key, const QString &value, SharedTexts *shared)
{
    ParsedResult result;
    parseKey(key, result, true, shared);
    if (value.isEmpty() || parseWrittenLine(value, result, shared))
        return result;
    const QRegularExpressionMatch valueMatch = valuePattern().match(value);
    if (valueMatch.hasMatch()) {
        const std::optional<int> points = number(valueMatch.captured(1));
        const std::optional<int> seconds = number(valueMatch.captured(2));
        if (points && seconds) {
            result.points = points;
            result.seconds = seconds;
            result.grade = valueMatch.captured(3);
        }
    }
    return result;
}

}
