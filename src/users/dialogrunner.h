#pragma once

#include <QDialog>
#include <functional>

// Shows a dialog modally and returns its result. The sign-in windows open their dialogs through
// one, so that a test can answer a dialog instead of waiting for a person.
using DialogRunner = std::function<int(QDialog &dialog)>;

inline int runModally(QDialog &dialog)
{
    return dialog.exec();
}
