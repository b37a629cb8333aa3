#pragma once

#include <QApplication>

// The application's general error report: an error that an event's handler leaves to it ends
// that event at that point and is shown in a message box with its text, and the program goes on.
// Without it such an error would leave through the event loop and end the process.
class ReportingApplication : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
