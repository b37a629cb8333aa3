#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A window's control by the object name the window gave it; the suite stops at once when the
// window has no such control, since every check after it would be about nothing.
template <typename Control>
Control *findControl(const QObject &window, const QString &name)
{
    auto *control = window.findChild<Control *>(name);
    if (!control)
        qFatal("no control \"%s\" of type %s", qPrintable(name), Control::staticMetaObject.className());
    return control;
}
