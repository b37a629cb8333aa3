#pragma once

#include <QList>
#include <QString>

enum class RunState { Ready = 0, Answering = 1, Finished = 2 };

struct VariantRow
{
    bool visible = false;
    QString text;
};

// Everything the test window shows, as plain values.
struct TestView
{
    QString windowTitle = QStringLiteral("TEST");
    QString text;
    QList<VariantRow> variants;  // one row per variant the test allows (M); the window adds one hidden selector
    int selected = 0;            // the chosen variant, 1..M; 0 when none is chosen
    bool pictureVisible = false;
    QString picturePath;
    bool mediaEnabled = false;
    QString mediaPath;           // the file the media button opens; kept until another question sets one
    bool okEnabled = true;
    int progress = 0;
    int elapsedPercent = 0;
    int remainingPercent = 100;
    QString countdown;
    bool timersRunning = false;
    qint64 timeOutMs = 1000;     // the limit plus one second
    RunState state = RunState::Ready;
    bool closing = false;        // the last Confirm closed the run: the window closes now
    QString error;               // a failure of the last operation, to be shown once
};
