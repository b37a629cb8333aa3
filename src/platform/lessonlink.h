#pragma once

#include <QString>

// Where a link in a lesson may lead: to a place in the lesson itself ("#bookmark"), or out of
// the program to a web page or a mail address, which the desktop opens. Any other target (a
// program, a script, a file) leads nowhere: its text is shown as plain text.
namespace LessonLink {

enum class Kind { Bookmark, Outside, Refused };

Kind kindOf(const QString &target);

}
