/*
 * Builds the full-screen workspace and routes its events. The constructor lays out the command
 * column and a horizontal splitter. That splitter holds the lesson viewer and a vertical splitter
 * with the three lists (the media panel lying over the third) and the picture box with its list.
 * The constructor then follows the shared view's catalogue and media changes and installs
 * enterFromMainWindow as the view's fullScreen command. List choices, the picture list and the
 * media buttons go to the view and its player. Command buttons pass through runCommand to the
 * SpeedItem slots, most of which run one of the view's commands.
 */
#include "tscrform.h"

#include "apperror.h"
#include "balloonhints.h"
#include "catalogue.h"
#include "collapsiblesplitter.h"
#include "commandicons.h"
#include "imagepanel.h"
#include "itemchooser.h"
#include "lessonviewer.h"
#include "iconlist.h"
#include "mediabuttongroup.h"
#include "mediapanel.h"
#include "mediaplayer.h"
#include "moduleview.h"
#include "moduleviewstate.h"
#include "shellactions.h"
#include "shellcommands.h"
#include "messages.h"
#include "picturefit.h"
#include "taskbar.h"
#include "theme.h"
#include "ttest.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fixed width of the command column.
constexpr int buttonColumnWidth = 65;
// The right column's starting width in the splitter.
constexpr int rightColumnWidth = 359;
// The lists' starting height in the right column; the picture box gets the rest.
constexpr int listsBlockHeight = 256;

}

TScrForm::TScrForm(ModuleViewState &view, TTest &testWindow, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_view(view), m_testWindow(testWindow)
{
    setObjectName(QStringLiteral("ScrForm"));
    resize(DesignedWidth, DesignedHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildButtonColumn());

    Panel1 = new CollapsibleSplitter(Qt::Horizontal, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    RxRichEdit1 = new LessonViewer(Panel1);
    RxRichEdit1->setObjectName(QStringLiteral("RxRichEdit1"));
    RxRichEdit1->setFont(QFont(QStringLiteral("Courier New")));
    Panel1->addWidget(RxRichEdit1);
    // buildRightColumn parents its splitter to Panel1, so Panel1 must exist before it runs. The
    // connections below need ImageLayer5, which that call creates.
    Panel1->addWidget(buildRightColumn());
    // When the window grows, the extra width goes to the lesson viewer.
    Panel1->setStretchFactor(0, 1);
    // The viewer starts with 731 − 65 − 359 = 307 pixels, and the right column with 359.
    Panel1->setSizes({DesignedWidth - buttonColumnWidth - rightColumnWidth, rightColumnWidth});
    layout->addWidget(Panel1, 1);

    connect(&m_view, &ModuleViewState::catalogueChanged, this, &TScrForm::showLists);
    connect(&m_view, &ModuleViewState::mediaShownChanged, ImageLayer5, &QWidget::setVisible);
    // The main window reaches the workspace only through this command.
    m_view.commands.fullScreen = [this](const QScreen *screen) { enterFromMainWindow(screen); };
}

QWidget *TScrForm::buildButtonColumn()
{
    SpeedBar1 = new ImagePanel(this);
    SpeedBar1->setObjectName(QStringLiteral("SpeedBar1"));
    SpeedBar1->setFixedWidth(buttonColumnWidth);
    auto *column = new QVBoxLayout(SpeedBar1);
    column->setContentsMargins(4, 8, 4, 8);
    // One button per shell command, in the order the table gives them, each named by its entry.
    for (const ShellCommandEntry &command : shellCommands()) {
        auto *item = new QToolButton(SpeedBar1);
        item->setObjectName(command.workspaceButton);
        item->setAutoRaise(true);
        item->setIcon(CommandIcons::icon(command.icon));
        item->setIconSize(QSize(32, 32));
        item->setToolTip(BalloonHints::shortHint(command.workspaceHint));
        item->setFixedSize(52, 52);
        // The command is captured by value, so each button runs its own entry's command.
        connect(item, &QToolButton::clicked, this, [this, id = command.command] { runCommand(id); });
        column->addWidget(item, 0, Qt::AlignHCenter);
    }
    // The stretch keeps the buttons packed at the top of the column.
    column->addStretch(1);
    return SpeedBar1;
}

QWidget *TScrForm::buildRightColumn()
{
    RzSizePanel1 = new CollapsibleSplitter(Qt::Vertical, Panel1);
    RzSizePanel1->setObjectName(QStringLiteral("RzSizePanel1"));
    RzSizePanel1->addWidget(buildLists());

    Panel3 = new QFrame(RzSizePanel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3->setAutoFillBackground(true);
    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    ComboBox1 = new QComboBox(Panel3);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFont(QFont(QStringLiteral("Courier New")));
    Theme::paintAsList(ComboBox1);
    // currentIndexChanged tells the view about every change, including the −1 that clear() causes.
    // activated comes only from the user's choice, and only that shows the picture.
    connect(ComboBox1, &QComboBox::currentIndexChanged, &m_view, &ModuleViewState::setPictureIndex);
    connect(ComboBox1, &QComboBox::activated, this, &TScrForm::ComboBox1Change);
    RzSizePanel1->addWidget(Panel3);
    // 256 pixels for the lists and 576 − 256 = 320 for the picture box.
    RzSizePanel1->setSizes({listsBlockHeight, DesignedHeight - listsBlockHeight});
    // The column's resizes arrive in eventFilter.
    RzSizePanel1->installEventFilter(this);
    return RzSizePanel1;
}

QWidget *TScrForm::buildLists()
{
    RzSizePanel2 = new QWidget(RzSizePanel1);
    RzSizePanel2->setObjectName(QStringLiteral("RzSizePanel2"));
    auto *grid = new QGridLayout(RzSizePanel2);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // Silver-grey here, Courier New captions, each list with its hint.
    const QColor silver(192, 192, 192);
    ListView1 = IconList::make(RzSizePanel2, QListView::ListMode, false, silver);
    ListView2 = IconList::make(RzSizePanel2, QListView::ListMode, true, silver);
    ListView3 = IconList::make(RzSizePanel2, QListView::ListMode, true, silver);
    ListView1->setToolTip(u"Уроки"_qs);
    ListView2->setToolTip(u"Тесты"_qs);
    ListView3->setToolTip(u"Медиа файлы"_qs);
    for (QListWidget *list : {ListView1, ListView2, ListView3})
        list->setFont(Theme::courierBold(12));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView3->setObjectName(QStringLiteral("ListView3"));
    grid->addWidget(ListView1, 0, 0);
    grid->addWidget(ListView2, 1, 0);
    grid->addWidget(ListView3, 2, 0);

    // The media panel lies exactly over the media list; its button group stays centred.
    ImageLayer5 = new MediaPanel(RzSizePanel2);
    ImageLayer5->setObjectName(QStringLiteral("ImageLayer5"));
    ImageLayer5->buttons()->setObjectName(QStringLiteral("ImageLayer6"));
    // The panel shares the media list's grid cell and stays hidden until the view reports media
    // shown.
    grid->addWidget(ImageLayer5, 2, 0);
    ImageLayer5->hide();
    connect(ImageLayer5, &MediaPanel::playClicked, this, &TScrForm::VrMediaButton1Click);
    connect(ImageLayer5, &MediaPanel::pauseClicked, this, &TScrForm::VrMediaButton2Click);
    connect(ImageLayer5, &MediaPanel::stopClicked, this, &TScrForm::VrMediaButton3Click);

    // Only the lesson list's row is kept in the view; the test and media rows are not.
    connect(ListView1, &QListWidget::currentRowChanged, &m_view, &ModuleViewState::setLessonRow);
    connect(new ItemChooser(ListView1), &ItemChooser::chosen, this, &TScrForm::ListView1MouseDown);
    connect(new ItemChooser(ListView2), &ItemChooser::chosen, this, &TScrForm::ListView2MouseDown);
    connect(new ItemChooser(ListView3), &ItemChooser::chosen, this, &TScrForm::ListView3MouseDown);
    return RzSizePanel2;
}

void TScrForm::showLists()
{
    ModuleView::fillIconList(ListView1, m_view.catalogue().lessons, false);
    ModuleView::fillIconList(ListView2, m_view.catalogue().tests, true);
    ModuleView::fillIconList(ListView3, m_view.catalogue().media, true);
}

void TScrForm::runCommand(ShellCommand command)
{
    switch (command) {
    case ShellCommand::ChangeUser: SpeedItem1Click(); break;
    case ShellCommand::FullScreen: SpeedItem4Click(); break;
    case ShellCommand::TestCreator: SpeedItem5Click(); break;
    case ShellCommand::StatProgram: SpeedItem9Click(); break;
    case ShellCommand::Statistics: SpeedItem2Click(); break;
    case ShellCommand::RefreshLists: SpeedItem8Click(); break;
    case ShellCommand::About: SpeedItem6Click(); break;
    case ShellCommand::Help: SpeedItem7Click(); break;
    case ShellCommand::Exit: SpeedItem3Click0(); break;
    }
}

void TScrForm::enterFromMainWindow(const QScreen *screen)
{
    // Read before the lists below are refilled, which clears their choices.
    const int lessonRow = m_view.lessonRow();
    // The picture index is read here too, because clearing ComboBox1 below sets the view's index
    // to −1 through currentIndexChanged.
    const int pictureIndex = m_view.pictureIndex();
    show();
    Taskbar::hide();
    // Without a screen, the workspace keeps whatever geometry it has.
    if (screen)
        setGeometry(screen->geometry());
    setWindowState(Taskbar::windowState(windowState()));

    // The lesson is reloaded only when one is shown; a failed load is reported through
    // Messages::reporting, and the rest of the switch still runs.
    if (m_view.lessonShown())
        Messages::reporting([&] { RxRichEdit1->loadLesson(m_view.lessonPath(m_view.lessonName())); });
    showLists();
    // Setting the row sends it back to the view through currentRowChanged, restoring the row read
    // above.
    ListView1->setCurrentRow(lessonRow);

    ComboBox1->clear();
    ComboBox1->addItems(m_view.catalogue().pictures);
    ComboBox1->setCurrentIndex(pictureIndex);
    placePictureList();
    // A picture is shown only when one was chosen before the switch.
    if (ComboBox1->currentIndex() >= 0)
        showPicture(ComboBox1->currentIndex());
}

void TScrForm::placePictureList()
{
    // Panel3 has no layout, so the picture list is placed by hand along its bottom edge at full
    // width.
    const int listHeight = ComboBox1->sizeHint().height();
    ComboBox1->setGeometry(0, Panel3->height() - listHeight, Panel3->width(), listHeight);
}

QSize TScrForm::pictureArea() const
{
    // A 3-pixel margin on each side and 9 pixels taken off the height. For example, a 400×320
    // panel with a 22-pixel list gives 394×289.
    return QSize(Panel3->width() - 6, Panel3->height() - ComboBox1->height() - 9);
}

void TScrForm::showPicture(int index)
{
    // An invalid size means the picture did not load; the last good size is kept for refitting.
    const QSize shown = ModuleView::showPicture(Image1, m_view.picturePath(ComboBox1->itemText(index)), pictureArea(), QPoint(3, 3));
    if (shown.isValid())
        m_pictureSize = shown;
}

void TScrForm::fitShownPicture()
{
    const QSize area = pictureArea();
    // Refits from the stored size without reading the file again.
    Image1->setGeometry(FitPicture(m_pictureSize, area.width(), area.height(), 3, 3));
}

bool TScrForm::eventFilter(QObject *watched, QEvent *event)
{
    // Once the column has laid out its own children at the new size.
    if (watched == RzSizePanel1 && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &TScrForm::RzSizePanel1Resize, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void TScrForm::RzSizePanel1Resize()
{
    // The media panel follows the media list's width through the layout, its buttons centred.
    if (m_view.workspacePictureShown())
        fitShownPicture();
    // Only the width follows here; the list keeps its height.
    ComboBox1->resize(Panel3->width(), ComboBox1->height());
}

void TScrForm::ListView1MouseDown(QListWidgetItem *item)
{
    // A lesson named "Test" is a lesson like any other.
    ModuleView::openLesson(RxRichEdit1, item->text(), m_view);
}

void TScrForm::ListView2MouseDown(QListWidgetItem *item)
{
    // The test runs in the test window shared with the main window, from the view's path for that
    // caption.
    ModuleView::startTest(m_testWindow, m_view.testPath(item->text()), true);
}

void TScrForm::ListView3MouseDown(QListWidgetItem *item)
{
    // Opened before the panels are shown: a file the media system refuses leaves them as they were.
    Messages::reporting([&] {
        m_view.mediaPlayer().open(m_view.mediaPath(item->text()));
        m_view.setMediaShown(true);
    });
}

void TScrForm::VrMediaButton1Click()
{
    // Each media button acts through the view, which drives the shared player.
    m_view.playMedia();
}

void TScrForm::VrMediaButton2Click()
{
    m_view.pauseMedia();
}

void TScrForm::VrMediaButton3Click()
{
    m_view.stopMedia();
}

void TScrForm::ComboBox1Change(int index)
{
    // An index of −1 comes from an empty list.
    if (index < 0)
        return;
    // Marked, so later resizes of the column refit this picture.
    m_view.setWorkspacePictureShown();
    showPicture(index);
}

void TScrForm::SpeedItem1Click()
{
    ShellActions::changeUser();
    // The user is changed first, then the program quits through the view's command.
    ModuleViewState::run(m_view.commands.quit);
}

void TScrForm::SpeedItem4Click()
{
    // The workspace is hidden and the taskbar brought back before the main window is restored.
    hide();
    Taskbar::show();
    ModuleViewState::run(m_view.commands.leaveFullScreen);
}

void TScrForm::SpeedItem5Click()
{
    ModuleViewState::run(m_view.commands.testCreator);
}

void TScrForm::SpeedItem9Click()
{
    ShellActions::startStatProgram();
}

void TScrForm::SpeedItem2Click()
{
    ModuleViewState::run(m_view.commands.statistics);
}

void TScrForm::SpeedItem8Click()
{
    // A new catalogue reaches the lists through the catalogueChanged connection made in the
    // constructor.
    m_view.refresh();
}

void TScrForm::SpeedItem6Click()
{
    ModuleViewState::run(m_view.commands.about);
}

// Unlike the main window's help, in a normal window.
void TScrForm::SpeedItem7Click()
{
    // Called directly rather than through run, since the command takes a window state; nothing
    // happens when no help command is set.
    if (m_view.commands.help)
        m_view.commands.help(Qt::WindowNoState);
}

void TScrForm::SpeedItem3Click0()
{
    // Straight out, without the usage message of the main window's exit.
    ModuleViewState::run(m_view.commands.quit);
}
