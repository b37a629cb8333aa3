#pragma once

#include "sharedtexts.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What one result entry says. A part the entry does not hold in the usual form stays empty, so an
// entry edited by hand or written under other regional settings is still shown as it stands.
struct ParsedResult
{
    std::optional<QString> test;  // a title may be empty, so "no title read" is told apart
    // As written, in no time zone (Qt::UTC), so that reading needs no look-up of the local zone;
    // invalid when the key holds no time and date that could be read.
    QDateTime finished;
    std::optional<int> points;
    std::optional<int> seconds;
    QString grade;

    // Title, moment, points and seconds all read: the entry can be compared with others.
    bool isComplete() const { return test && finished.isValid() && points && seconds; }
    friend bool operator==(const ParsedResult &, const ParsedResult &) = default;
};

// Reads the key "(" + title + " " + time + " " + date + ")" and the result line
// "Результаты тестирования: Всего N балл(а/ов) Время S секунд(а/ы) grade".
namespace ResultParser {

// Titles and grades read in the usual form are taken from `shared` where given.
ParsedResult parse(const QString &key, const QString &value, SharedTexts *shared = nullptr);
// parse(key, {}).finished, without the title.
QDateTime finished(const QString &key);

}
