/*
 * Drives the program's own windows from inside its process, so that a test can run it as a learner
 * would. A timer polls every 50 ms and looks at the active modal window: message boxes are
 * answered with OK, and the password dialog, sign-in window and module chooser are filled in. With
 * no modal window open, it runs one step of the script named by ORBIKAN_DRIVER_SCRIPT on the main
 * window or workspace. Every action is appended to the file named by ORBIKAN_DRIVER_LOG and
 * flushed line by line. A process that finds that log already non-empty is a successor: it only
 * answers messages and ends once the sign-in window appears.
 */
#include "processdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <unistd.h>

namespace {

// The interval of the timer started in the constructor, which calls poll on each tick.
constexpr int pollMillis = 50;
// A driven process that is still running by then is stuck; it ends so that no test waits forever.
constexpr int giveUpMillis = 60000;

bool isA(const QWidget *widget, const char *className)
{
    return widget && qstrcmp(widget->metaObject()->className(), className) == 0;
}

QWidget *shownWindow(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

// As the learner's own pick from the drop-down list does.
void pick(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text));
    Q_EMIT list->activated(list->currentIndex());
}

// Later, from the event loop: the click may open a modal window, and the driver keeps polling.
void clickLater(QAbstractButton *button)
{
    // Queued, so the click runs after poll returns; the one-shot flags below keep the next polls
    // from queueing a second click meanwhile.
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

}

ProcessDriver::ProcessDriver(QObject *parent)
    : QObject(parent),
      m_log(qEnvironmentVariable("ORBIKAN_DRIVER_LOG")),
      m_script(qEnvironmentVariable("ORBIKAN_DRIVER_SCRIPT"))
{
    // Checked before the file is opened, since opening it for append creates it; a non-empty log
    // means an earlier process of this run wrote to it.
    m_successor = m_log.exists() && m_log.size() > 0;
    m_log.open(QIODevice::Append | QIODevice::Text);
    log(QStringLiteral("%1 %2").arg(m_successor ? u"successor"_qs : u"started"_qs).arg(getpid()));
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { log(u"quitting"_qs); });
    connect(&m_timer, &QTimer::timeout, this, &ProcessDriver::poll);
    m_timer.start(pollMillis);
    QTimer::singleShot(giveUpMillis, this, [this] {
        log(u"gave up"_qs);
        // _exit leaves at once, without running destructors or the aboutToQuit line.
        _exit(3);
    });
}

void ProcessDriver::log(const QString &line)
{
    m_log.write(line.toUtf8() + '\n');
    m_log.flush();
}

void ProcessDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Message boxes come first, for a successor as well, so that no greeting or warning blocks the
    // windows below.
    if (answerMessage(modal))
        return;
    if (m_successor) {
        if (isA(modal, "TUser")) {
            log(u"successor signs in"_qs);
            // A successor's whole job is to reach the sign-in window; exit code 0 tells the test
            // that it did.
            _exit(0);
        }
        return;
    }
    if (isA(modal, "TPasswordDlg"))
        typePassword(modal);
    else if (isA(modal, "TUser"))
        signIn(modal);
    else if (isA(modal, "TMform"))
        chooseModule(modal);
    else if (!modal)
        act();
}

bool ProcessDriver::answerMessage(QWidget *modal)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
        return false;
    log(u"message "_qs + box->text().replace(u'\n', u' '));
    clickLater(box->button(QMessageBox::Ok));
    return true;
}

void ProcessDriver::signIn(QWidget *window)
{
    if (m_signInAsked)
        return;
    m_signInAsked = true;
    pick(window->findChild<QComboBox *>(u"ComboBox2"_qs), u"7А"_qs);
    pick(window->findChild<QComboBox *>(u"ComboBox1"_qs), u"Иванов"_qs);
    clickLater(window->findChild<QPushButton *>(u"RxSpeedButton1"_qs));
}

void ProcessDriver::typePassword(QWidget *dialog)
{
    if (m_passwordTyped)
        return;
    m_passwordTyped = true;
    dialog->findChild<QLineEdit *>(u"Password"_qs)->setText(u"12345"_qs);
    clickLater(dialog->findChild<QPushButton *>(u"OKBtn"_qs));
    log(u"signed in"_qs);
}

void ProcessDriver::chooseModule(QWidget *chooser)
{
    auto *ok = chooser->findChild<QPushButton *>(u"CoolBtn1"_qs);
    // An enabled OK means a module is selected, so OK is clicked once. Otherwise the first module
    // is clicked, and a later poll sees OK enabled. With an empty list nothing happens.
    if (ok->isEnabled()) {
        if (!m_moduleChosen)
            clickLater(ok);
        m_moduleChosen = true;
        return;
    }
    auto *modules = chooser->findChild<QListWidget *>(u"Modules"_qs);
    if (modules->count() > 0)
        QTest::mouseClick(modules->viewport(), Qt::LeftButton, {}, modules->visualItemRect(modules->item(0)).center());
}

// One step of the script each time the program waits for the learner, the main window up.
void ProcessDriver::act()
{
    QWidget *mainform = shownWindow(u"Mainform"_qs);
    QWidget *workspace = shownWindow(u"ScrForm"_qs);
    if (!mainform && !workspace)
        return;
    // m_done holds each finished step's name followed by ';', so each step runs at most once per
    // process; the zero-delay timer runs the action after this poll returns.
    const auto step = [this](const QString &name, const std::function<void()> &action) {
        if (m_done.contains(name))
            return;
        m_done += name + u';';
        log(u"step "_qs + name);
        QTimer::singleShot(0, this, action);
    };
    // Scripts ending in "-workspace" act in full screen, so they first open the workspace from the
    // main window and return; a later poll, with the workspace shown, takes the script's own step.
    const bool fromWorkspace = m_script.endsWith(u"-workspace"_qs);
    if (fromWorkspace && !workspace) {
        step(u"full screen"_qs, [mainform] { QMetaObject::invokeMethod(mainform, "N12Click"); });
        return;
    }
    if (m_script == u"exit-workspace")
        step(u"exit"_qs, [workspace] { workspace->findChild<QToolButton *>(u"SpeedItem3"_qs)->click(); });
    else if (m_script == u"changeuser-workspace")
        step(u"change of user"_qs, [workspace] { workspace->findChild<QToolButton *>(u"SpeedItem1"_qs)->click(); });
    else if (m_script == u"closemain-workspace" || m_script == u"closemain")
        step(u"close the main window"_qs, [mainform] { mainform->close(); });
    else if (m_script == u"exit")
        step(u"exit"_qs, [mainform] { QMetaObject::invokeMethod(mainform, "N9Click"); });
}
