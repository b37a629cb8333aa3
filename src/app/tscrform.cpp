#include "tscrform.h"

#include "appstate.h"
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
#include "messages.h"
#include "picturefit.h"
#include "taskbar.h"
#include "theme.h"
#include "tmainform.h"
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

constexpr int buttonColumnWidth = 65;
constexpr int rightColumnWidth = 359;
constexpr int listsBlockHeight = 256;

}

TScrForm::TScrForm(TMainform &mainform, TTest &testWindow, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_mainform(mainform), m_testWindow(testWindow)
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
    Panel1->addWidget(buildRightColumn());
    Panel1->setStretchFactor(0, 1);
    Panel1->setSizes({DesignedWidth - buttonColumnWidth - rightColumnWidth, rightColumnWidth});
    layout->addWidget(Panel1, 1);
}

QWidget *TScrForm::buildButtonColumn()
{
    SpeedBar1 = new ImagePanel(this);
    SpeedBar1->setObjectName(QStringLiteral("SpeedBar1"));
    SpeedBar1->setFixedWidth(buttonColumnWidth);
    auto *column = new QVBoxLayout(SpeedBar1);
    column->setContentsMargins(4, 8, 4, 8);
    struct Button
    {
        const char *name;
        QString hint;
        int icon;
        void (TScrForm::*handler)();
    };
    const QList<Button> buttons = {
        {"SpeedItem1", u"Поменять пользователя"_qs, 0, &TScrForm::SpeedItem1Click},
        {"SpeedItem4", u"Полноэкранный режим"_qs, 1, &TScrForm::SpeedItem4Click},
        {"SpeedItem5", u"Утилита Test Creator"_qs, 3, &TScrForm::SpeedItem5Click},
        {"SpeedItem9", u"SpeedItem9|"_qs, 8, &TScrForm::SpeedItem9Click},
        {"SpeedItem2", u"Статистика - тесты"_qs, 4, &TScrForm::SpeedItem2Click},
        {"SpeedItem8", u"обновить списки"_qs, 7, &TScrForm::SpeedItem8Click},
        {"SpeedItem6", u"О программе..."_qs, 5, &TScrForm::SpeedItem6Click},
        {"SpeedItem7", u"Помощь"_qs, 6, &TScrForm::SpeedItem7Click},
        {"SpeedItem3", u"Выход"_qs, 2, &TScrForm::SpeedItem3Click0},
    };
    for (const Button &button : buttons) {
        auto *item = new QToolButton(SpeedBar1);
        item->setObjectName(QString::fromLatin1(button.name));
        item->setAutoRaise(true);
        item->setIcon(CommandIcons::icon(button.icon));
        item->setIconSize(QSize(32, 32));
        item->setToolTip(BalloonHints::shortHint(button.hint));
        item->setFixedSize(52, 52);
        connect(item, &QToolButton::clicked, this, button.handler);
        column->addWidget(item, 0, Qt::AlignHCenter);
        speedItems.append(item);
    }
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
    connect(ComboBox1, &QComboBox::activated, this, &TScrForm::ComboBox1Change);
    RzSizePanel1->addWidget(Panel3);
    RzSizePanel1->setSizes({listsBlockHeight, DesignedHeight - listsBlockHeight});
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
    ImageLayer6 = ImageLayer5->buttons();
    ImageLayer6->setObjectName(QStringLiteral("ImageLayer6"));
    grid->addWidget(ImageLayer5, 2, 0);
    ImageLayer5->hide();
    connect(ImageLayer5, &MediaPanel::playClicked, this, &TScrForm::VrMediaButton1Click);
    connect(ImageLayer5, &MediaPanel::pauseClicked, this, &TScrForm::VrMediaButton2Click);
    connect(ImageLayer5, &MediaPanel::stopClicked, this, &TScrForm::VrMediaButton3Click);

    connect(new ItemChooser(ListView1), &ItemChooser::chosen, this, &TScrForm::ListView1MouseDown);
    connect(new ItemChooser(ListView2), &ItemChooser::chosen, this, &TScrForm::ListView2MouseDown);
    connect(new ItemChooser(ListView3), &ItemChooser::chosen, this, &TScrForm::ListView3MouseDown);
    return RzSizePanel2;
}

void TScrForm::copyLists(const CatalogueLists &lists)
{
    ModuleView::fillIconList(ListView1, lists.lessons, false);
    ModuleView::fillIconList(ListView2, lists.tests, true);
    ModuleView::fillIconList(ListView3, lists.media, true);
}

void TScrForm::setMediaPanelShown(bool shown)
{
    ImageLayer5->setVisible(shown);
}

void TScrForm::enterFromMainWindow()
{
    const AppState &state = AppState::instance();
    show();
    Taskbar::hide();
    if (const QScreen *screen = m_mainform.screen())
        setGeometry(screen->geometry());
    setWindowState(Taskbar::windowState(windowState()));

    if (state.LessonShown)
        Messages::reporting([&] { RxRichEdit1->loadLesson(ModuleView::lessonPath(state.LessonName)); });
    copyLists(m_mainform.catalogue());
    ListView1->setCurrentRow(m_mainform.ListView1->currentRow());

    ComboBox1->clear();
    for (int i = 0; i < m_mainform.ComboBox1->count(); ++i)
        ComboBox1->addItem(m_mainform.ComboBox1->itemText(i));
    ComboBox1->setCurrentIndex(m_mainform.ComboBox1->currentIndex());
    placePictureList();
    if (ComboBox1->currentIndex() >= 0)
        showPicture(ComboBox1->currentIndex());
}

void TScrForm::placePictureList()
{
    const int listHeight = ComboBox1->sizeHint().height();
    ComboBox1->setGeometry(0, Panel3->height() - listHeight, Panel3->width(), listHeight);
}

QSize TScrForm::pictureArea() const
{
    return QSize(Panel3->width() - 6, Panel3->height() - ComboBox1->height() - 9);
}

void TScrForm::showPicture(int index)
{
    const QSize shown = ModuleView::showPicture(Image1, ComboBox1->itemText(index), pictureArea(), QPoint(3, 3));
    if (shown.isValid())
        m_pictureSize = shown;
}

void TScrForm::fitShownPicture()
{
    const QSize area = pictureArea();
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
    if (AppState::instance().WorkspacePictureShown)
        fitShownPicture();
    ComboBox1->resize(Panel3->width(), ComboBox1->height());
}

void TScrForm::ListView1MouseDown(QListWidgetItem *item)
{
    // A lesson named "Test" is a lesson like any other.
    ModuleView::openLesson(RxRichEdit1, item->text());
}

void TScrForm::ListView2MouseDown(QListWidgetItem *item)
{
    ModuleView::startTest(m_testWindow, item->text(), true);
}

void TScrForm::ListView3MouseDown(QListWidgetItem *item)
{
    // Opened before the panels are shown: a file the media system refuses leaves them as they were.
    Messages::reporting([&] {
        m_mainform.mediaPlayer().open(ModuleView::mediaPath(item->text()));
        ImageLayer5->show();
        m_mainform.ImageLayer5->show();
    });
}

void TScrForm::VrMediaButton1Click()
{
    m_mainform.VrMediaButton1Click();
}

void TScrForm::VrMediaButton2Click()
{
    m_mainform.VrMediaButton2Click();
}

void TScrForm::VrMediaButton3Click()
{
    m_mainform.VrMediaButton3Click();
}

void TScrForm::ComboBox1Change(int index)
{
    if (index < 0)
        return;
    AppState::instance().WorkspacePictureShown = true;
    showPicture(index);
}

void TScrForm::SpeedItem1Click()
{
    m_mainform.N2Click();
}

void TScrForm::SpeedItem4Click()
{
    const AppState &state = AppState::instance();
    hide();
    Taskbar::show();
    m_mainform.show();
    if (state.LessonShown) {
        m_mainform.RxRichEdit1->clear();
        Messages::reporting([&] { m_mainform.RxRichEdit1->loadLesson(ModuleView::lessonPath(state.LessonName)); });
    }
    m_mainform.ListView1->setCurrentRow(ListView1->currentRow());
    m_mainform.ComboBox1->setCurrentIndex(ComboBox1->currentIndex());
    if (ComboBox1->currentIndex() >= 0)
        m_mainform.showPicture(ComboBox1->currentIndex());
}

void TScrForm::SpeedItem5Click()
{
    m_mainform.TestCreator1Click();
}

void TScrForm::SpeedItem9Click()
{
    m_mainform.Stat1Click();
}

void TScrForm::SpeedItem2Click()
{
    m_mainform.N13Click();
}

void TScrForm::SpeedItem8Click()
{
    m_mainform.SpeedItem8Click();
}

void TScrForm::SpeedItem6Click()
{
    m_mainform.SpeedItem6Click();
}

// Unlike the main window's help, in a normal window.
void TScrForm::SpeedItem7Click()
{
    m_mainform.openHelp(Qt::WindowNoState);
}

void TScrForm::SpeedItem3Click0()
{
    // Straight out, without the usage message of the main window's exit.
    m_mainform.close();
}
