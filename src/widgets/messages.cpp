#include "messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace Messages {

namespace {

Observer &observer()
{
    static Observer current;
    return current;
}

// Texts join their lines with a carriage return alone, which a label would not break on.
QString withLineBreaks(QString text)
{
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::StandardButton run(const QString &text, QMessageBox::StandardButtons buttons)
{
    // Over the modal window on screen, such as a full-screen test, rather than a window beneath it.
    QWidget *over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), withLineBreaks(text), buttons, over);
    // The text is shown as it is: a "<" in a file name must not turn it into markup.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}

void show(const QString &text)
{
    if (observer()) {
        observer()({applicationTitle(), text, false});
        return;
    }
    run(text, QMessageBox::Ok);
}

bool ask(const QString &text)
{
    if (observer())
        return observer()({applicationTitle(), text, true});
    return run(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void setObserver(Observer newObserver)
{
    observer() = std::move(newObserver);
}

QString applicationTitle()
{
    return titleFromExecutable(QCoreApplication::applicationFilePath());
}

QString titleFromExecutable(const QString &filePath)
{
    const QString fileName = QFileInfo(filePath).fileName();
    const QString name = fileName.left(fileName.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

}
