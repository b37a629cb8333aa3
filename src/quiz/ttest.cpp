/*
 * Builds the full-screen test window from nested panels, turns each learner action and timer event
 * into a call on its TTestRun, and redraws every control from the run's view. Each handler keeps
 * the same order: call the run, render the resulting view, then act on flags such as closing.
 * render compares the text and the picture with what is already on screen, so unchanged values
 * neither reset scrolling nor reload images, and it starts or stops both timers as the view says.
 * Errors from the run, from loading a picture or from the media player reach the learner through
 * report, which queues them while the window is not yet visible. A finished run's result goes to
 * the signed-in learner's results store through the recorder set in the constructor.
 */
#include "ttest.h"

#include "apperror.h"
#include "bargauge.h"
#include "imagepanel.h"
#include "leddisplay.h"
#include "mediabuttongroup.h"
#include "mediapanel.h"
#include "mediaplayer.h"
#include "messages.h"
#include "paths.h"
#include "picturefit.h"
#include "pictureshelf.h"
#include "resultsstore.h"
#include "session.h"
#include "taskbar.h"
#include "theme.h"
#include "variantrows.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

// Interval of Timer2; each of its timeouts is one Tick of the run.
constexpr int tickMillis = 1000;
constexpr int textPixelSize = 16;
constexpr int mediaButtonPixelSize = 19;
constexpr int okPixelSize = 27;
constexpr int timeCaptionPixelSize = 12;
constexpr int okMargin = 16;
constexpr int okHeight = 33;

// Every button made here gets the theme's bold Courier at the given pixel size and belongs to its
// parent, which deletes it.
QPushButton *button(const QString &caption, int pixelSize, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setFont(Theme::courierBold(pixelSize));
    // Enter belongs to OK whatever has the focus, so no button takes it for itself.
    pushButton->setAutoDefault(false);
    return pushButton;
}

}

TTest::TTest(Clock &clock, Random &random, MediaPlayer &mediaPlayer, Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_clock(clock),
      m_session(session),
      m_mediaPlayer(mediaPlayer),
      m_run(clock, random)
{
    setModal(true);
    setWindowTitle(m_run.view().windowTitle);
    resize(DesignSize);

    ImageLayer5 = new ImagePanel(this);
    ImageLayer5->setObjectName(u"ImageLayer5"_qs);
    ImageLayer5->setFixedHeight(UpperHeight);
    ImageLayer3 = new ImagePanel(this);
    ImageLayer3->setObjectName(u"ImageLayer3"_qs);
    ImageLayer1 = new ImagePanel(this);
    ImageLayer1->setObjectName(u"ImageLayer1"_qs);
    ImageLayer1->setFixedHeight(LowerHeight);
    // Three stacked regions: the upper and lower ones keep fixed heights, and the answer rows'
    // panel has stretch 1, so it takes all the extra height of a full-screen window.
    auto *regions = new QVBoxLayout(this);
    regions->setContentsMargins(0, 0, 0, 0);
    regions->setSpacing(0);
    regions->addWidget(ImageLayer5);
    regions->addWidget(ImageLayer3, 1);
    regions->addWidget(ImageLayer1);

    buildUpperRegion();
    buildLowerRegion();
    // Made without rows; FormShow rebuilds them once the test's variant count is known.
    m_rows = new VariantRows(ImageLayer3);
    m_rows->setObjectName(u"variantRows"_qs);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_qs);
    // Fires once, when the limit plus one second has passed; Timer2 repeats every second.
    Timer1->setSingleShot(true);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(u"Timer2"_qs);
    Timer2->setInterval(tickMillis);
    connectHandlers();
    // The lambda captures this, and the run is a member, so the recorder cannot outlive the
    // window.
    m_run.setRecorder([this](const QString &title, const QString &resultText) { recordResult(title, resultText); });
}

void TTest::buildUpperRegion()
{
    ImageLayer2 = new ImagePanel(ImageLayer5);
    ImageLayer2->setObjectName(u"ImageLayer2"_qs);
    ImageLayer2->setFixedWidth(LeftWidth);
    ImageLayer4 = new ImagePanel(ImageLayer5);
    ImageLayer4->setObjectName(u"ImageLayer4"_qs);
    // Lets eventFilter see this panel's resizes, so the picture is fitted again.
    ImageLayer4->installEventFilter(this);
    auto *parts = new QHBoxLayout(ImageLayer5);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(0);
    parts->addWidget(ImageLayer2);
    parts->addWidget(ImageLayer4, 1);

    buildTimerPanel();

    // Fixed coordinates inside the left part, which is LeftWidth (385) wide; the text and media
    // controls end at 56 + 313 = 369.
    VrGauge1 = new BarGauge(Qt::Vertical, ImageLayer2);
    VrGauge1->setObjectName(u"VrGauge1"_qs);
    VrGauge1->setGeometry(16, 56, 33, 249);

    RxRichEdit1 = new QTextEdit(ImageLayer2);
    RxRichEdit1->setObjectName(u"RxRichEdit1"_qs);
    RxRichEdit1->setGeometry(56, 56, 313, 225);
    RxRichEdit1->setReadOnly(true);
    // The keys belong to the window: digits choose variants, Enter confirms.
    RxRichEdit1->setFocusPolicy(Qt::NoFocus);
    RxRichEdit1->setFont(Theme::courierBold(textPixelSize));
    Theme::paintAsList(RxRichEdit1);

    buildMediaControls();

    Image2 = new QLabel(ImageLayer4);
    Image2->setObjectName(u"Image2"_qs);
    Image2->setScaledContents(true);
    Image2->hide();
}

void TTest::buildTimerPanel()
{
    RzPanel1 = new QFrame(ImageLayer2);
    RzPanel1->setObjectName(u"RzPanel1"_qs);
    RzPanel1->setGeometry(16, 8, 345, 41);
    // The same palette is reused for the caption below, with white text added on top of the panel
    // colour.
    QPalette colours = RzPanel1->palette();
    colours.setColor(QPalette::Window, Theme::panelColor);
    RzPanel1->setPalette(colours);
    RzPanel1->setAutoFillBackground(true);

    RzLEDDisplay1 = new LedDisplay(RzPanel1);
    RzLEDDisplay1->setObjectName(u"RzLEDDisplay1"_qs);
    RzLEDDisplay1->setGeometry(1, 1, 57, 32);
    VrGauge2 = new BarGauge(Qt::Horizontal, RzPanel1);
    VrGauge2->setObjectName(u"VrGauge2"_qs);
    VrGauge2->setGeometry(64, 0, 145, 17);
    VrGauge3 = new BarGauge(Qt::Horizontal, RzPanel1);
    VrGauge3->setObjectName(u"VrGauge3"_qs);
    VrGauge3->setGeometry(64, 16, 145, 17);

    RzLabel3 = new QLabel(QStringLiteral("Оставшееся время"), RzPanel1);
    RzLabel3->setObjectName(u"RzLabel3"_qs);
    RzLabel3->setFont(Theme::courierBold(timeCaptionPixelSize));
    colours.setColor(QPalette::WindowText, Qt::white);
    RzLabel3->setPalette(colours);
    // An offset of 1,1 with no blur gives the white caption a sharp black edge.
    auto *shadow = new QGraphicsDropShadowEffect(RzLabel3);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::black);
    RzLabel3->setGraphicsEffect(shadow);
    RzLabel3->move(214, 10);
    RzLabel3->adjustSize();
}

void TTest::buildMediaControls()
{
    CoolBtn2 = button(QStringLiteral("Проиграть медиафайл"), mediaButtonPixelSize, ImageLayer2);
    CoolBtn2->setObjectName(u"CoolBtn2"_qs);
    CoolBtn2->setGeometry(56, 285, 313, 25);
    CoolBtn2->setEnabled(false);

    // Made after CoolBtn2, so that it lies over the button while shown.
    ImageLayer6 = new MediaPanel(ImageLayer2);
    ImageLayer6->setObjectName(u"ImageLayer6"_qs);
    ImageLayer6->setGeometry(56, 264, 313, 58);
    ImageLayer6->hide();
    // These buttons come from the media panel rather than from button(), so autoDefault is
    // switched off for them separately below.
    ImageLayer7 = ImageLayer6->buttons();
    ImageLayer7->setObjectName(u"ImageLayer7"_qs);
    VrMediaButton1 = ImageLayer7->playButton();
    VrMediaButton1->setObjectName(u"VrMediaButton1"_qs);
    VrMediaButton2 = ImageLayer7->pauseButton();
    VrMediaButton2->setObjectName(u"VrMediaButton2"_qs);
    VrMediaButton3 = ImageLayer7->stopButton();
    VrMediaButton3->setObjectName(u"VrMediaButton3"_qs);
    for (QPushButton *mediaButton : {VrMediaButton1, VrMediaButton2, VrMediaButton3})
        mediaButton->setAutoDefault(false);
}

void TTest::buildLowerRegion()
{
    CoolBtn1 = button(QStringLiteral("OK"), okPixelSize, ImageLayer1);
    CoolBtn1->setObjectName(u"CoolBtn1"_qs);
    QPalette colours = CoolBtn1->palette();
    colours.setColor(QPalette::ButtonText, Theme::listTextColor);
    CoolBtn1->setPalette(colours);
    CoolBtn1->setFixedHeight(okHeight);
    // Starts as Ready (0); render keeps it equal to the view's state.
    CoolBtn1->setProperty("tag", int(RunState::Ready));
    // Equal margins at any width of the window: OK spans the lower region.
    auto *row = new QHBoxLayout(ImageLayer1);
    row->setContentsMargins(okMargin, okMargin, okMargin, okMargin);
    row->addWidget(CoolBtn1);
}

void TTest::connectHandlers()
{
    connect(CoolBtn1, &QPushButton::clicked, this, &TTest::CoolBtn1Click);
    connect(CoolBtn2, &QPushButton::clicked, this, &TTest::CoolBtn2Click);
    connect(VrMediaButton1, &QPushButton::clicked, this, &TTest::VrMediaButton1Click);
    connect(VrMediaButton2, &QPushButton::clicked, this, &TTest::VrMediaButton2Click);
    connect(VrMediaButton3, &QPushButton::clicked, this, &TTest::VrMediaButton3Click);
    connect(m_rows, &VariantRows::clicked, this, &TTest::SelectorClick);
    connect(Timer1, &QTimer::timeout, this, &TTest::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TTest::Timer2Timer);
}

void TTest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as a restore after minimising, are spontaneous;
    // only the application's own show opens the test, so a restore does not reload it.
    if (!event->spontaneous())
        FormShow();
}

void TTest::setTest(const QString &testPath, bool fromWorkspace)
{
    m_testPath = testPath;
    m_fromWorkspace = fromWorkspace;
}

// The rows are rebuilt before render, because render fills only rows that exist. When Open fails,
// its error travels in the view and reaches the learner through report.
void TTest::FormShow()
{
    Taskbar::hide();
    setWindowState(Taskbar::windowState(windowState()));
    m_run.Open(m_testPath);
    m_rows->rebuild(int(m_run.view().variants.size()));
    render(m_run.view());
}

void TTest::CoolBtn1Click()
{
    m_run.Confirm();
    render(m_run.view());
    // Checked after render, so the final state is drawn before the window is accepted.
    if (m_run.view().closing)
        leave();
}

void TTest::SelectorClick(int variant)
{
    m_run.Select(variant);
    render(m_run.view());
}

void TTest::Timer2Timer()
{
    m_run.Tick();
    render(m_run.view());
}

void TTest::Timer1Timer()
{
    m_run.TimeOut();
    render(m_run.view());
}

void TTest::CoolBtn2Click()
{
    // The panel appears only when the file opened; on failure CoolBtn2 stays visible and the error
    // is shown.
    if (media([this] { m_mediaPlayer.open(m_run.view().mediaPath); }))
        ImageLayer6->show();
}

void TTest::VrMediaButton1Click()
{
    media([this] { m_mediaPlayer.play(); });
}

void TTest::VrMediaButton2Click()
{
    media([this] { m_mediaPlayer.pause(); });
}

void TTest::VrMediaButton3Click()
{
    // If stop throws, close is not reached and the panel stays shown.
    if (media([this] {
            m_mediaPlayer.stop();
            m_mediaPlayer.close();
        }))
        ImageLayer6->hide();
}

bool TTest::FormCloseQuery() const
{
    return m_run.MayClose();
}

// Every close path is blocked while the run refuses it, so Escape during a test does nothing; the
// accept in leave also passes through here.
void TTest::done(int result)
{
    if (FormCloseQuery())
        QDialog::done(result);
}

void TTest::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keys map to variants 1..9 by their distance from Key_0, so Key_3 gives 3. A variant above 9
    // can be chosen only with the mouse.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        m_rows->click(key - Qt::Key_0);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CoolBtn1->click();  // nothing happens while OK is disabled
    } else {
        QDialog::keyPressEvent(event);
    }
}

bool TTest::eventFilter(QObject *watched, QEvent *event)
{
    // Only re-places the picture already held, using its kept original size; the file is not read
    // again.
    if (watched == ImageLayer4 && event->type() == QEvent::Resize)
        placePicture();
    return QDialog::eventFilter(watched, event);
}

void TTest::render(const TestView &view)
{
    setWindowTitle(view.windowTitle);
    if (view.text != m_textShown) {
        // Set only when it changes, so that a learner scrolling a long question keeps the place.
        m_textShown = view.text;
        RxRichEdit1->clear();
        RxRichEdit1->setPlainText(view.text);
    }
    // Bounded by both counts, so a view with more or fewer variants than built rows never indexes
    // past either. Rows are numbered from 1 and the list from 0.
    for (int row = 1; row <= m_rows->count() && row <= view.variants.size(); ++row)
        m_rows->setRow(row, view.variants[row - 1].visible, view.variants[row - 1].text);
    m_rows->setChosen(view.selected);

    RzLEDDisplay1->setText(view.countdown);
    VrGauge1->setValue(view.progress);
    VrGauge2->setValue(view.elapsedPercent);
    VrGauge3->setValue(view.remainingPercent);
    CoolBtn1->setEnabled(view.okEnabled);
    CoolBtn1->setProperty("tag", int(view.state));
    CoolBtn2->setEnabled(view.mediaEnabled);
    renderTimers(view);

    // Reported after every control is updated, so the message stands over the current state.
    if (!view.error.isEmpty())
        report(view.error);
    renderPicture(view);
}

void TTest::renderTimers(const TestView &view)
{
    // Timers start only while Timer2 is idle, so the per-second renders never restart the
    // time-out. A 600-second limit gives 601000 ms, far below the int maximum of 2147483647.
    if (!view.timersRunning) {
        Timer1->stop();
        Timer2->stop();
    } else if (!Timer2->isActive()) {
        // A limit beyond what a timer holds (24 days) is cut to it.
        Timer1->start(int(qMin<qint64>(view.timeOutMs, std::numeric_limits<int>::max())));
        Timer2->start();
    }
}

void TTest::renderPicture(const TestView &view)
{
    // An empty string when hidden, so hiding counts as a change; the same picture on the next
    // question is not loaded again.
    const QString wanted = view.pictureVisible ? view.picturePath : QString();
    if (wanted != m_picturePath) {
        m_picturePath = wanted;
        // Cleared first, so a failed load leaves no size and the label hidden.
        m_pictureSize = QSize();
        Image2->clear();
        if (!wanted.isEmpty()) {
            // A picture that cannot be shown is reported; the question goes on without it.
            try {
                // Fitted to the panel's current size; the original size is kept for later resizes.
                const PictureShelf::Fitted picture = PictureShelf::instance().fitted(wanted, ImageLayer4->size());
                Image2->setPixmap(QPixmap::fromImage(picture.image));
                m_pictureSize = picture.original;
            } catch (const AppError &error) {
                report(error.message());
            }
        }
        placePicture();
    }
    // Visibility follows the kept size: no picture or a failed load hides the label.
    Image2->setVisible(!m_pictureSize.isEmpty());
}

void TTest::placePicture()
{
    // Does nothing until a picture is held.
    if (!m_pictureSize.isEmpty())
        Image2->setGeometry(FitPicture(m_pictureSize, ImageLayer4->width(), ImageLayer4->height(), 0, 0));
}

void TTest::recordResult(const QString &title, const QString &resultText)
{
    Session &state = m_session;
    if (!state.UserIni)
        return;  // the window was opened on its own, with nobody signed in
    // Stamped with the clock's current time, together with the run's test path and its answers,
    // which are complete by the time the recorder is called.
    ResultsStore(*state.UserIni)
        .RecordRun(state.ModuleName, title, resultText, m_clock.now(), m_run.testPath(), m_run.answers());
}

void TTest::leave()
{
    // Goes through done, so the window closes only when the run allows it.
    accept();
    if (m_fromWorkspace)
        return;  // back to the workspace, which keeps the taskbar hidden
    // The taskbar comes back before the signal, so the main window reappears with it.
    Taskbar::show();
    Q_EMIT mainWindowWanted();
}

bool TTest::media(const std::function<void()> &operation)
{
    // Only AppError is caught, and the result tells the caller whether the operation finished.
    try {
        operation();
        return true;
    } catch (const AppError &error) {
        report(error.message());
        return false;
    }
}

void TTest::report(const QString &message)
{
    // windowHandle is null before the window has first been shown, so that case also takes the
    // queued path.
    if (windowHandle() && windowHandle()->isVisible()) {
        Messages::show(message);
        return;
    }
    // Still coming up (an error of Open during the show): the message waits until the window is on
    // screen, so that it stands over the window and not under it.
    QMetaObject::invokeMethod(this, [message] { Messages::show(message); }, Qt::QueuedConnection);
}
