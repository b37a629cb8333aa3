#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the event under way and reaches the user as a message box with its text,
// such as "Unable to write to %s" or "'%s' is not a valid integer value".
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
