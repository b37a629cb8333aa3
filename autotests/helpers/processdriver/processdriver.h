#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// Plays a learner at the keyboard of the real program, for the suites that watch the process
// itself: it signs in as the sample learner (7А, Иванов, 12345), chooses the first module and then
// does what ORBIKAN_DRIVER_SCRIPT names. Every message box is written to the log and answered with
// OK. A process started from a driven one (a change of user) only says that its sign-in came up,
// then ends. Everything it saw goes, one line each, to the file ORBIKAN_DRIVER_LOG.
class ProcessDriver : public QObject
{
    Q_OBJECT

public:
    explicit ProcessDriver(QObject *parent = nullptr);

private:
    void poll();
    bool answerMessage(QWidget *modal);
    void signIn(QWidget *window);
    void typePassword(QWidget *dialog);
    void chooseModule(QWidget *chooser);
    void act();
    void log(const QString &line);

    QTimer m_timer;
    QFile m_log;
    QString m_script;
    bool m_successor = false;
    bool m_signInAsked = false;
    bool m_passwordTyped = false;
    bool m_moduleChosen = false;
    QString m_done;  // the script's steps taken so far
};
