/*
 * Checks how MediaButtonGroup lays out its play, pause and stop buttons. At full size each button
 * is the group's own child, sits left to right on one shared top edge, has an icon and measures
 * ButtonSize. When the group is resized to MinimumWidth, the buttons share the width equally, each
 * narrower than ButtonSize.
 */
#include "mediabuttongroup.h"

#include <QPushButton>
#include <QtTest>

class MediaButtonGroupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playPauseStopInOneRowInsideGroup();
    void narrowGroupNarrowsItsButtons();
};

void MediaButtonGroupTest::playPauseStopInOneRowInsideGroup()
{
    MediaButtonGroup group;
    const QList<QPushButton *> buttons{group.playButton(), group.pauseButton(), group.stopButton()};
    // Starting below zero lets a first button at left 0 pass the strictly-greater check.
    int previousLeft = -1;
    for (QPushButton *button : buttons) {
        QCOMPARE(button->parentWidget(), &group);
        QCOMPARE(button->size(), MediaButtonGroup::ButtonSize);
        QVERIFY(group.rect().contains(button->geometry()));
        QVERIFY(button->geometry().left() > previousLeft);
        QCOMPARE(button->geometry().top(), buttons.first()->geometry().top());
        QVERIFY(!button->icon().isNull());
        previousLeft = button->geometry().left();
    }
}

// A window's layout may give the group less than its designed width: the buttons share it.
void MediaButtonGroupTest::narrowGroupNarrowsItsButtons()
{
    MediaButtonGroup group;
    group.show();
    group.resize(MediaButtonGroup::MinimumWidth, MediaButtonGroup::GroupSize.height());
    const QList<QPushButton *> buttons{group.playButton(), group.pauseButton(), group.stopButton()};
    for (QPushButton *button : buttons) {
        QVERIFY(group.rect().contains(button->geometry()));
        QCOMPARE(button->width(), buttons.first()->width());
        QVERIFY(button->width() < MediaButtonGroup::ButtonSize.width());
    }
    // The first and last buttons must not overlap even at the narrow width.
    QVERIFY(buttons[0]->geometry().right() < buttons[2]->geometry().left());
}

QTEST_MAIN(MediaButtonGroupTest)
#include "tst_mediabuttongroup.moc"
