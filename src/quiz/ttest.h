#pragma once

#include "testrun.h"

#include <QDialog>

class BarGauge;
class ImagePanel;
class LedDisplay;
class MediaButtonGroup;
class MediaPanel;
class MediaPlayer;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class VariantRows;
struct Session;

// The window a learner takes a test in, over the whole screen: the countdown and the time gauges,
// the progress, the text, the question's picture and media, the answer rows and OK. It feeds the
// learner's clicks and keys and its two timers to a TTestRun and shows what the run produces. It
// cannot be closed until the result has been shown and confirmed.
class TTest : public QDialog
{
    Q_OBJECT

public:
    // Pixel sizes of the layout; the picture panel and the answer rows take the rest of the screen.
    static constexpr QSize DesignSize{792, 496};
    static constexpr int UpperHeight = 321;
    static constexpr int LeftWidth = 385;
    static constexpr int LowerHeight = 65;

    // Results go to the session's learner, when one is signed in.
    TTest(Clock &clock, Random &random, MediaPlayer &mediaPlayer, Session &session, QWidget *parent = nullptr);

    // The test file the window takes when it next shows, and whether the workspace opened it (the
    // final OK then leaves the taskbar hidden and the main window where it is).
    void setTest(const QString &testPath, bool fromWorkspace);

    // Every way of closing ends here (Escape, the window manager's close, accept and reject).
    void done(int result) override;

public Q_SLOTS:
    void FormShow();
    void CoolBtn1Click();
    void SelectorClick(int variant);
    void Timer2Timer();
    void Timer1Timer();
    void CoolBtn2Click();
    void VrMediaButton1Click();
    void VrMediaButton2Click();
    void VrMediaButton3Click();
    bool FormCloseQuery() const;

Q_SIGNALS:
    // The final OK of a test that the main window opened: the taskbar is back, and the main window
    // is to be shown again.
    void mainWindowWanted();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, named as the window was designed; suites find them by those object names
    // (the answer rows by "variantRows").
    ImagePanel *ImageLayer5;       // upper region
    ImagePanel *ImageLayer2;       // its left part
    QFrame *RzPanel1;              // timer panel
    LedDisplay *RzLEDDisplay1;     // countdown
    BarGauge *VrGauge2;            // elapsed percentage
    BarGauge *VrGauge3;            // remaining percentage
    QLabel *RzLabel3;
    BarGauge *VrGauge1;            // progress through the questions
    QTextEdit *RxRichEdit1;
    QPushButton *CoolBtn2;         // opens the question's media file
    MediaPanel *ImageLayer6;       // media panel, over CoolBtn2 while shown
    MediaButtonGroup *ImageLayer7;
    QPushButton *VrMediaButton1;   // play
    QPushButton *VrMediaButton2;   // pause and resume
    QPushButton *VrMediaButton3;   // stop and close
    ImagePanel *ImageLayer4;       // picture panel
    QLabel *Image2;
    ImagePanel *ImageLayer3;       // answer rows
    ImagePanel *ImageLayer1;       // lower region
    QPushButton *CoolBtn1;         // OK; its "tag" property holds the run's state
    QTimer *Timer1;                // time-out
    QTimer *Timer2;                // one-second tick


    void buildUpperRegion();
    void buildTimerPanel();
    void buildMediaControls();
    void buildLowerRegion();
    void connectHandlers();

    // Shows the run's state after an operation, then the operation's error, if any, once.
    void render(const TestView &view);
    void renderTimers(const TestView &view);
    void renderPicture(const TestView &view);
    void placePicture();
    void recordResult(const QString &title, const QString &resultText);
    void leave();
    // Runs an operation of the media device; its failure reaches the learner as a message.
    bool media(const std::function<void()> &operation);
    void report(const QString &message);

    Clock &m_clock;
    Session &m_session;
    MediaPlayer &m_mediaPlayer;
    TTestRun m_run;
    VariantRows *m_rows;
    QString m_textShown;
    QString m_picturePath;  // the picture file Image2 holds, or none
    QSize m_pictureSize;    // its own size; empty when none is shown
    QString m_testPath;
    bool m_fromWorkspace = false;
};
