/*
 * Builds and runs the main shell window: a command bar and menu, three lists with a media panel
 * over the media list, a lesson viewer, a picture box, and a status bar with the module
 * description, user and date. It shares one ModuleViewState with the workspace. List rows, the
 * picture index and media visibility are written there through signal connections,
 * catalogueChanged refills the lists, and showFromWorkspace reads the state back after a switch.
 * FormShow runs sign-in and module choice before placing the window, then moduleChosen fills the
 * view. Closing this window ends the program.
 */
#include "tmainform.h"

#include "apperror.h"
#include "balloonhints.h"
#include "catalogueicons.h"
#include "commandicons.h"
#include "elidedlabel.h"
#include "gradientcaption.h"
#include "helpbrowser.h"
#include "imagepanel.h"
#include "itemchooser.h"
#include "lessonviewer.h"
#include "iconlist.h"
#include "mediapanel.h"
#include "moduleview.h"
#include "mediaplayer.h"
#include "moduleviewstate.h"
#include "messages.h"
#include "numbers.h"
#include "paths.h"
#include "session.h"
#include "settings.h"
#include "shellactions.h"
#include "taskbar.h"
#include "textfile.h"
#include "theme.h"
#include "ttest.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Height of the picture chooser and width of the picture panel, used by FormCreate to place the
// picture and its chooser.
constexpr int pictureListHeight = 21;
constexpr int picturePanelWidth = 281;

QLabel *listLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Theme::courierBold(13));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

}

TMainform::~TMainform() = default;

TMainform::TMainform(Session &session, ModuleViewState &view, TTest &testWindow, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_view(view), m_testWindow(testWindow)
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("ORBIKAN"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Controls are built before FormCreate sizes them and before ImageLayer5 is connected below.
    // The commands plugged into the shared state let the workspace reach help, quit and the return
    // from full screen.
    buildControls();
    FormCreate();
    connect(&m_testWindow, &TTest::mainWindowWanted, this, [this] {
        show();
        raise();
        activateWindow();
    });
    connect(&m_view, &ModuleViewState::catalogueChanged, this, &TMainform::showLists);
    connect(&m_view, &ModuleViewState::mediaShownChanged, ImageLayer5, &QWidget::setVisible);
    m_view.commands.help = [this](Qt::WindowState state) { openHelp(state); };
    m_view.commands.quit = [this] { close(); };
    m_view.commands.leaveFullScreen = [this] { showFromWorkspace(); };
}

void TMainform::FormCreate()
{
    // Large screens get a taller window and a larger viewer and picture.
    const QScreen *screen = this->screen();
    int height = DesignedHeight;
    m_viewerHeight = 177;
    int pictureHeight = 129;
    // Screens 1024 pixels wide or more take the larger sizes, rounded half to even: 177 * 1.5 =
    // 265.5 gives 266, and 129 * 1.5 = 193.5 gives 194.
    if (screen && screen->geometry().width() > 1023) {
        height = Numbers::roundHalfEven(DesignedHeight * 1.2);
        m_viewerHeight = Numbers::roundHalfEven(177 * 1.5);
        pictureHeight = Numbers::roundHalfEven(129 * 1.5);
    }
    setFixedSize(DesignedWidth, height);
    RxRichEdit1->setFixedHeight(m_viewerHeight);
    ImageLayer2->setFixedSize(picturePanelWidth, m_viewerHeight);
    Image1->setGeometry(5, 5, picturePanelWidth - 10, pictureHeight);
    // The chooser ends 10 pixels above the panel's bottom: with a viewer 177 high it starts at y
    // 146 and spans 271 pixels.
    ComboBox1->setGeometry(5, m_viewerHeight - pictureListHeight - 10, picturePanelWidth - 10, pictureListHeight);

    Theme::registerLedFont(m_session.AppDir);
}

void TMainform::buildControls()
{
    auto *central = new ImagePanel(this);
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);

    layout->addWidget(new GradientCaption(QStringLiteral("ORBIKAN"), central));
    buildMenuAndBar();
    layout->addWidget(SpeedBar1);

    apole = new QLabel(central);
    apole->setObjectName(QStringLiteral("apole"));
    apole->setAlignment(Qt::AlignCenter);
    apole->setFont(Theme::courierBold(14));
    apole->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(apole);

    // The lists take all spare height through stretch 1; the viewer row keeps the height
    // FormCreate fixes.
    layout->addWidget(buildLists(), 1);
    layout->addWidget(buildViewerRow());

    // The module's description may be longer than its panel: cut with "…", whole in the tooltip.
    m_descriptionPanel = new ElidedLabel(this);
    // Three panels are stretched in proportion to these widths. On the first loop turn StatusBar1
    // is empty, so it takes the description panel; the next two are plain labels for the user name
    // and the date.
    for (const int width : {300, 300, 50}) {
        QLabel *panel = StatusBar1.isEmpty() ? m_descriptionPanel : new QLabel(this);
        // The date panel is as wide as a date needs in this font.
        panel->setMinimumWidth(std::max(width, panel->fontMetrics().horizontalAdvance(u"00.00.0000"_qs) + 12));
        panel->setObjectName(u"StatusBar1Panel%1"_qs.arg(StatusBar1.size()));
        StatusBar1.append(panel);
        statusBar()->addWidget(panel, width);
    }
    StatusBar1[1]->setAlignment(Qt::AlignCenter);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TMainform::Timer1Timer);
    Timer1.start();
    // The sayings timer is set up here but started only by moduleChosen, once the sayings file has
    // been read.
    Atimer.setInterval(3000);
    connect(&Atimer, &QTimer::timeout, this, &TMainform::AtimerTimer);
}

void TMainform::buildMenuAndBar()
{
    SpeedBar1 = new QToolBar(this);
    SpeedBar1->setObjectName(QStringLiteral("SpeedBar1"));
    SpeedBar1->setIconSize(QSize(24, 24));
    SpeedBar1->setMovable(false);

    // The menu's own order: Файл (change user, exit), Вид, Утилиты, Статистика, Справка (about, help).
    const QStringList menuOrder = {u"Файл"_qs, u"Вид"_qs, u"Утилиты"_qs, u"Статистика"_qs, u"Справка"_qs};
    QHash<QString, QMenu *> menus;
    for (const QString &title : menuOrder)
        menus.insert(title, menuBar()->addMenu(title));
    QList<QAction *> fileActions;
    // Every command gets a bar button; one with a menu title also gets a menu item, and both call
    // runCommand with the command's id.
    for (const ShellCommandEntry &command : shellCommands()) {
        const QIcon icon = CommandIcons::icon(command.icon);
        QAction *button = SpeedBar1->addAction(icon, BalloonHints::shortHint(command.hint));
        button->setToolTip(BalloonHints::shortHint(command.hint));
        connect(button, &QAction::triggered, this, [this, id = command.command] { runCommand(id); });
        if (command.menu.isEmpty())
            continue;
        auto *item = new QAction(icon, command.menuItem, this);
        connect(item, &QAction::triggered, this, [this, id = command.command] { runCommand(id); });
        if (command.menu == u"Файл")
            fileActions.append(item);
        else
            menus[command.menu]->addAction(item);
    }
    menus[u"Файл"_qs]->addActions(fileActions);
}

QWidget *TMainform::buildLists()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    ListView1 = IconList::make(area, QListView::ListMode, false);
    ListView3 = IconList::make(area, QListView::ListMode, true);
    ListView2 = IconList::make(area, QListView::ListMode, true);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView3->setObjectName(QStringLiteral("ListView3"));
    ListView2->setObjectName(QStringLiteral("ListView2"));
    grid->addWidget(listLabel(u"Уроки"_qs, area), 0, 0);
    grid->addWidget(listLabel(u"Тесты"_qs, area), 0, 1);
    grid->addWidget(listLabel(u"Медиа файлы"_qs, area), 0, 2);
    grid->addWidget(ListView1, 1, 0);
    grid->addWidget(ListView3, 1, 1);
    grid->addWidget(ListView2, 1, 2);

    // The media panel lies exactly over the media list and covers it while shown.
    ImageLayer5 = new MediaPanel(area);
    ImageLayer5->setObjectName(QStringLiteral("ImageLayer5"));
    grid->addWidget(ImageLayer5, 1, 2);
    ImageLayer5->hide();
    // The three lists keep equal widths whether the panel is shown or not: the panel takes the
    // media list's width and its buttons narrow to it, so no caption of the other lists is cut.
    ImageLayer5->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    connect(ImageLayer5, &MediaPanel::playClicked, this, &TMainform::VrMediaButton1Click);
    connect(ImageLayer5, &MediaPanel::pauseClicked, this, &TMainform::VrMediaButton2Click);
    connect(ImageLayer5, &MediaPanel::stopClicked, this, &TMainform::VrMediaButton3Click);

    // The lesson row goes straight into the shared state, so the workspace can select the same row
    // after a switch.
    connect(ListView1, &QListWidget::currentRowChanged, &m_view, &ModuleViewState::setLessonRow);
    connect(new ItemChooser(ListView1), &ItemChooser::chosen, this, &TMainform::ListView1MouseDown);
    connect(new ItemChooser(ListView3), &ItemChooser::chosen, this, &TMainform::ListView3MouseDown);
    connect(new ItemChooser(ListView2), &ItemChooser::chosen, this, &TMainform::ListView2MouseDown);
    return area;
}

QWidget *TMainform::buildViewerRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    RxRichEdit1 = new LessonViewer(row);
    RxRichEdit1->setObjectName(QStringLiteral("RxRichEdit1"));
    layout->addWidget(RxRichEdit1, 1);

    ImageLayer2 = new ImagePanel(row);
    ImageLayer2->setObjectName(QStringLiteral("ImageLayer2"));
    Image1 = new QLabel(ImageLayer2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    ComboBox1 = new QComboBox(ImageLayer2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Theme::paintAsList(ComboBox1);
    // currentIndexChanged records every index change, including clear and setCurrentIndex from
    // code. activated fires only on a user's choice, so only that one draws the picture.
    connect(ComboBox1, &QComboBox::currentIndexChanged, &m_view, &ModuleViewState::setPictureIndex);
    connect(ComboBox1, &QComboBox::activated, this, &TMainform::ComboBox1Change);
    layout->addWidget(ImageLayer2);
    return row;
}

bool TMainform::FormShow()
{
    // An unset sign-in or module command counts as leaving, as does a false answer; the window is
    // placed only after both succeed.
    if (!m_view.commands.signIn || !m_view.commands.signIn())
        return false;
    if (!m_view.commands.chooseModule || !m_view.commands.chooseModule())
        return false;
    placeWindow();
    return true;
}

void TMainform::placeWindow()
{
    // Centres the window horizontally at the top edge; without a screen a 1024 by 768 area is
    // assumed, giving x = 512 - width / 2.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    move(screen.width() / 2 - width() / 2, 0);
}

void TMainform::moduleChosen(const QString &description)
{
    Session &state = m_session;
    m_descriptionPanel->setText(description);
    StatusBar1[1]->setText(u"Пользователь: "_qs + state.UserName);
    // The settings file is opened before anything reads settings. From then on openHelp takes its
    // path from the settings rather than from the program folder.
    state.SettingsIni.emplace(Settings::filePath(state.AppDir));
    const Settings settings(state.AppDir);
    // fill emits catalogueChanged, which refills the three lists through showLists.
    m_view.fill(state.ModulePath);
    ComboBox1->clear();
    ComboBox1->addItems(m_view.catalogue().pictures);
    // Adding items to an empty combo selects the first one, so the index is put back to -1: no
    // picture is chosen yet, and the shared state records -1 too.
    ComboBox1->setCurrentIndex(-1);
    Messages::reporting([&] {
        const QString path = settings.aphorismsPath();
        const auto lines = TextFile::readLines(path);
        // A missing file, or a folder in its place, is reported and leaves the sayings and the
        // timer as they were.
        if (!lines || QFileInfo(path).isDir())
            throw AppError(QStringLiteral("Cannot open file %1").arg(path));
        afors = *lines;
        Atimer.start();
    });
}

void TMainform::showLists()
{
    ModuleView::fillIconList(ListView1, m_view.catalogue().lessons, false);
    ModuleView::fillIconList(ListView3, m_view.catalogue().tests, true);
    ModuleView::fillIconList(ListView2, m_view.catalogue().media, true);
}

void TMainform::showFromWorkspace()
{
    // Row and index are read before anything changes, since setting the row and the combo index
    // below writes back into the shared state through their connections.
    const int lessonRow = m_view.lessonRow();
    const int pictureIndex = m_view.pictureIndex();
    show();
    // The lesson is reloaded from its file only when one was opened in either window.
    if (m_view.lessonShown()) {
        RxRichEdit1->clear();
        Messages::reporting([&] { RxRichEdit1->loadLesson(m_view.lessonPath(m_view.lessonName())); });
    }
    ListView1->setCurrentRow(lessonRow);
    // Setting the index from code does not emit activated, so the picture is drawn here when one
    // was chosen.
    ComboBox1->setCurrentIndex(pictureIndex);
    if (pictureIndex >= 0)
        showPicture(pictureIndex);
}

void TMainform::ListView1MouseDown(QListWidgetItem *item)
{
    ModuleView::openLesson(RxRichEdit1, item->text(), m_view);
}

void TMainform::ListView3MouseDown(QListWidgetItem *item)
{
    ModuleView::startTest(m_testWindow, m_view.testPath(item->text()), false);
}

void TMainform::ListView2MouseDown(QListWidgetItem *item)
{
    // The panels come up before the file opens, and stay over a refused one until Stop.
    m_view.setMediaShown(true);
    Messages::reporting([&] { m_view.mediaPlayer().open(m_view.mediaPath(item->text())); });
}

void TMainform::VrMediaButton1Click()
{
    m_view.playMedia();
}

void TMainform::VrMediaButton2Click()
{
    m_view.pauseMedia();
}

void TMainform::VrMediaButton3Click()
{
    m_view.stopMedia();
}

void TMainform::ComboBox1Change(int index)
{
    showPicture(index);
}

void TMainform::showPicture(int index)
{
    // An index of -1 (nothing chosen) or one past the list is ignored.
    if (index < 0 || index >= ComboBox1->count())
        return;
    // This is the space above the chooser: with the panel 281 by 177 and a chooser 21 high it is
    // 271 by 143.
    const QSize area(ImageLayer2->width() - 10, ImageLayer2->height() - ComboBox1->height() - 13);
    ModuleView::showPicture(Image1, m_view.picturePath(ComboBox1->itemText(index)), area, QPoint(5, 5));
}

void TMainform::Timer1Timer()
{
    // Runs each second, so the date panel follows midnight; the usage count is a count of ticks,
    // not of wall time.
    StatusBar1[2]->setText(QDate::currentDate().toString(u"dd.MM.yyyy"));
    ++m_usageSeconds;
}

// An empty list of sayings blanks the line.
void TMainform::AtimerTimer()
{
    // Every saying has its turn, the last one included.
    apole->setText(afors.isEmpty() ? QString() : afors.at(QRandomGenerator::global()->bounded(int(afors.size()))));
}

void TMainform::N2Click()
{
    // The new process is started first; close then ends this one through closeEvent and FormClose.
    ShellActions::changeUser();
    close();
}

void TMainform::N9Click()
{
    // The count shown is Timer1's ticks since the window was built.
    Messages::show(QStringLiteral("Вы пользовались программой %1 сек.").arg(m_usageSeconds));
    close();
}

void TMainform::N12Click()
{
    // Full screen goes over the screen this window is on; nothing happens while the command is
    // unset.
    if (m_view.commands.fullScreen)
        m_view.commands.fullScreen(screen());
}

void TMainform::TestCreator1Click()
{
    ModuleViewState::run(m_view.commands.testCreator);
}

void TMainform::Stat1Click()
{
    ShellActions::startStatProgram();
}

void TMainform::N13Click()
{
    ModuleViewState::run(m_view.commands.statistics);
}

void TMainform::SpeedItem8Click()
{
    // Relisting emits catalogueChanged, so the three lists redraw; the picture chooser keeps its
    // entries.
    m_view.refresh();
}

void TMainform::SpeedItem6Click()
{
    ModuleViewState::run(m_view.commands.about);
}

void TMainform::N7Click()
{
    openHelp(Qt::WindowMaximized);
}

void TMainform::runCommand(ShellCommand command)
{
    switch (command) {
    case ShellCommand::ChangeUser: N2Click(); break;
    case ShellCommand::FullScreen: N12Click(); break;
    case ShellCommand::TestCreator: TestCreator1Click(); break;
    case ShellCommand::StatProgram: Stat1Click(); break;
    case ShellCommand::Statistics: N13Click(); break;
    case ShellCommand::RefreshLists: SpeedItem8Click(); break;
    case ShellCommand::About: SpeedItem6Click(); break;
    case ShellCommand::Help: N7Click(); break;
    case ShellCommand::Exit: N9Click(); break;
    }
}

void TMainform::openHelp(Qt::WindowState windowState)
{
    const Session &state = m_session;
    // Before a module is chosen there are no settings, so the program folder joined with a
    // backslash is offered instead.
    const QString help = state.SettingsIni ? Settings(state.AppDir).helpPath() : Paths::join(state.AppDir, u"\\"_qs);
    m_documentOpener.open(help, [this, help, windowState] {
        // Nothing on this computer opened it: our own window shows it, if it is a document at all.
        if (!QFileInfo(help).isFile()) {
            Messages::show(u"Файл справки «%1» не найден"_qs.arg(QDir::toNativeSeparators(help)));
            return;
        }
        // One help window is made on first need and reused for every later request.
        if (!m_helpBrowser)
            m_helpBrowser = std::make_unique<HelpBrowser>();
        m_helpBrowser->showDocument(help, windowState);
    });
}

void TMainform::closeEvent(QCloseEvent *event)
{
    // Every close, from the title bar, the quit command, Exit or change user, ends the program
    // through FormClose.
    FormClose();
    event->accept();
}

// The program ends here, whatever else is on screen: the workspace may still cover the desktop,
// and a window left up would keep the process alive with nobody signed in.
void TMainform::FormClose()
{
    Session &state = m_session;
    // The open settings and user files are released before the taskbar is shown and the event loop
    // is told to quit.
    state.SettingsIni.reset();
    state.UserIni.reset();
    Taskbar::show();
    QCoreApplication::quit();
}
