#include "mediabuttongroup.h"

#include <QPushButton>
#include <QtTest>

class MediaButtonGroupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playPauseStopInOneRowInsideGroup();
};

void MediaButtonGroupTest::playPauseStopInOneRowInsideGroup()
{
    MediaButtonGroup group;
    const QList<QPushButton *> buttons{group.playButton(), group.pauseButton(), group.stopButton()};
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

QTEST_MAIN(MediaButtonGroupTest)
#include "tst_mediabuttongroup.moc"
