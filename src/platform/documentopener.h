#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Opens a document with the desktop's default application (xdg-open) without waiting for it, and
// says so when nothing could open it: the opener is missing, or it ends with a failure (no
// application for that kind of file, as on a computer without a desktop).
class DocumentOpener : public QObject
{
    Q_OBJECT

public:
    explicit DocumentOpener(QObject *parent = nullptr);

    // The program that opens documents; tests put another in its place.
    void setProgram(const QString &program) { m_program = program; }

    // onFailure runs later, from the event loop, when the document was not opened.
    void open(const QString &path, std::function<void()> onFailure);

private:
    QString m_program = QStringLiteral("xdg-open");
};
