/*
 * Checks how Taskbar::windowState() adjusts a window's state flags for the taskbar's current
 * visibility: while it is hidden the full-screen flag is added, while it is shown that flag is
 * taken off, and flags such as maximized and active stay as they were. Each row first sets the
 * visibility through the static Taskbar::hide() or show() and confirms it with isHidden(), because
 * that visibility is not reset between rows.
 */
#include "taskbar.h"

#include <QTest>

class TaskbarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coveringWindowsGoFullScreenWhileHidden_data();
    void coveringWindowsGoFullScreenWhileHidden();
};

void TaskbarTest::coveringWindowsGoFullScreenWhileHidden_data()
{
    // States are stored as int in the table and turned back into Qt::WindowStates in the test.
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    QTest::newRow("hidden: normal becomes full screen") << true << int(Qt::WindowNoState) << int(Qt::WindowFullScreen);
    QTest::newRow("hidden: other states kept") << true << int(Qt::WindowMaximized | Qt::WindowActive)
                                               << int(Qt::WindowMaximized | Qt::WindowActive | Qt::WindowFullScreen);
    // Full screen is removed while the taskbar is shown, even from a window that already had it.
    QTest::newRow("shown: full screen left") << false << int(Qt::WindowFullScreen | Qt::WindowActive)
                                             << int(Qt::WindowActive);
    QTest::newRow("shown: normal stays") << false << int(Qt::WindowNoState) << int(Qt::WindowNoState);
}

void TaskbarTest::coveringWindowsGoFullScreenWhileHidden()
{
    QFETCH(bool, hidden);
    QFETCH(int, current);
    QFETCH(int, expected);
    if (hidden)
        Taskbar::hide();
    else
        Taskbar::show();
    // Makes sure the hide or show took effect before windowState() is judged.
    QCOMPARE(Taskbar::isHidden(), hidden);
    QCOMPARE(int(Taskbar::windowState(Qt::WindowStates(current))), expected);
}

QTEST_GUILESS_MAIN(TaskbarTest)
#include "tst_taskbar.moc"
