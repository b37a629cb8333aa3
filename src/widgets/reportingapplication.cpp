/*
 * Every event is delivered inside a try block, so an error escaping a handler becomes a message
 * box instead of leaving the event loop.
 */
#include "reportingapplication.h"

#include "messages.h"

#include <new>

bool ReportingApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &error) {
        Messages::show(error.message());
    } catch (const std::bad_alloc &) {
        Messages::show(u"Недостаточно памяти для этого действия."_qs);
    } catch (const std::exception &error) {
        Messages::show(QString::fromLocal8Bit(error.what()));
    }
    // False tells Qt that the event was not handled.
    return false;
}
