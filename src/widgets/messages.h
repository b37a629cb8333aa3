#pragma once

#include "apperror.h"

#include <QString>
#include <functional>

// The one way out for every message the program shows: a plain modal box with the application
// title as its caption and the exact text. Tests set an observer to see what the user would have
// been told without a dialog blocking them.
namespace Messages {

struct Message
{
    QString caption;
    QString text;
    bool question = false;  // asked with Yes and No instead of shown with OK
};

// Receives every message instead of a dialog; its result answers a question (true is Yes).
using Observer = std::function<bool(const Message &message)>;

void show(const QString &text);
bool ask(const QString &text);

// An empty observer brings the real message boxes back.
void setObserver(Observer observer);

// The caption of every box: the executable's file name up to its first dot, every letter after
// the first in lower case ("ORBIKAN.exe" gives "Orbikan").
QString applicationTitle();
QString titleFromExecutable(const QString &filePath);

// Runs an event's work; an AppError ends it there and is shown, as the general error report does.
template <typename Work>
void reporting(Work &&work)
{
    try {
        work();
    } catch (const AppError &error) {
        show(error.message());
    }
}

}
