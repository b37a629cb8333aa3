/*
 * The sign-in window builds its own widgets, owns a SignInFlow bound to the run's session and
 * forwards every choice to it. Showing the window opens the flow and fills the class list. Picking
 * a class fills the surname list, and OK is enabled only once a surname is picked. OK and Создать
 * open the password and new-learner dialogs through the dialog runner, then accept the window when
 * the flow reports a sign-in. Escape and the frame's close button are refused until then.
 */
#include "tuser.h"

#include "apperror.h"
#include "gradientcaption.h"
#include "messages.h"
#include "theme.h"
#include "tokrightdlg.h"
#include "tpassworddlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int textPixelSize = 14;

const QString firstRunGreeting = u"Программа запущена на этом компьютере\r"
                                 u"первый раз. Если в списке нет пользователей\r"
                                 u"или вы не знаете их пароли,\r"
                                 u"то создайте нового и потом выберите\r"
                                 u"его из списка"_qs;

// Takes the palette by value and returns the changed copy, so the window's own palette changes
// only through setPalette.
QPalette signInPalette(QPalette palette)
{
    palette.setColor(QPalette::Window, Theme::panelColor);
    palette.setColor(QPalette::Base, Theme::listColor);
    palette.setColor(QPalette::Button, Theme::listColor);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Theme::listTextColor);
    return palette;
}

}

TUser::TUser(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_flow(session),
      m_caption(new GradientCaption(u"USER"_qs, this)),
      Label1(new QLabel(u"Фамилия"_qs, this)),
      ComboBox1(new QComboBox(this)),
      Label2(new QLabel(u"Класс"_qs, this)),
      ComboBox2(new QComboBox(this)),
      RxSpeedButton2(new QPushButton(u"Создать"_qs, this)),
      RxSpeedButton1(new QPushButton(u"OK"_qs, this)),
      m_exitButton(new QPushButton(u"Выход"_qs, this))
{
    setWindowTitle(u"USER"_qs);
    setPalette(signInPalette(palette()));
    setAutoFillBackground(true);
    ComboBox1->setObjectName(u"ComboBox1"_qs);
    ComboBox2->setObjectName(u"ComboBox2"_qs);
    RxSpeedButton2->setObjectName(u"RxSpeedButton2"_qs);
    RxSpeedButton1->setObjectName(u"RxSpeedButton1"_qs);
    m_exitButton->setObjectName(u"exitButton"_qs);

    // The combo boxes keep the default font; only the labels and buttons get the theme's bold font
    // at 14 pixels.
    for (QWidget *control : std::initializer_list<QWidget *>{Label1, Label2, RxSpeedButton2, RxSpeedButton1, m_exitButton})
        control->setFont(Theme::courierBold(textPixelSize));
    for (QPushButton *button : {RxSpeedButton2, RxSpeedButton1, m_exitButton}) {
        button->setFlat(true);
        // No button becomes the default, so Enter in a combo box presses nothing.
        button->setAutoDefault(false);
    }
    RxSpeedButton1->setEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(m_caption, 0, 0, 1, 3);
    auto *fields = new QGridLayout;
    fields->setContentsMargins(10, 6, 10, 6);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 1, 0);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(ComboBox2, 3, 0);
    layout->addLayout(fields, 1, 0, 1, 3);
    layout->addWidget(RxSpeedButton2, 2, 0);
    layout->addWidget(RxSpeedButton1, 2, 1);
    layout->addWidget(m_exitButton, 2, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated, not currentIndexChanged: only the learner's own pick counts, never a refill.
    connect(ComboBox2, &QComboBox::activated, this, &TUser::ComboBox2Change);
    connect(ComboBox1, &QComboBox::activated, this, &TUser::ComboBox1Change);
    connect(RxSpeedButton2, &QPushButton::clicked, this, &TUser::RxSpeedButton2Click);
    connect(RxSpeedButton1, &QPushButton::clicked, this, &TUser::RxSpeedButton1Click);
    // Exit bypasses reject(), whose refusal would otherwise keep the window open.
    connect(m_exitButton, &QPushButton::clicked, this, [this] { QDialog::done(Rejected); });
    connect(&m_flow, &SignInFlow::learnerCreated, this, &TUser::fillClasses);
}

void TUser::setDialogRunner(DialogRunner runDialog)
{
    m_runDialog = std::move(runDialog);
}

void TUser::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

void TUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring from minimised; only the
    // program's own show reopens the flow.
    if (!event->spontaneous())
        FormShow();
}

void TUser::FormShow()
{
    bool firstRun = false;
    try {
        // open() records the first run as done, so the greeting comes once per installation.
        firstRun = m_flow.open();
    } catch (const AppError &error) {
        // A failure to write the settings is shown, and the window still fills its lists and stays
        // usable.
        Messages::show(error.message());
    }
    fillClasses();
    ComboBox1->setFocus();
    // Once the window is on screen: a box run while it is still coming up leaves it at a
    // platform's default size and place instead of its own.
    if (firstRun)
        QMetaObject::invokeMethod(this, [] { Messages::show(firstRunGreeting); }, Qt::QueuedConnection);
}

void TUser::ComboBox2Change()
{
    // The surnames of the newly picked class replace the old ones; none is selected, so OK stays
    // disabled until the learner picks one.
    ComboBox1->clear();
    for (const QString &surname : m_flow.surnames(ComboBox2->currentText()))
        addnewitem(surname, true);
    ComboBox1->setCurrentIndex(-1);
    updateOkButton();
}

void TUser::ComboBox1Change()
{
    updateOkButton();
}

void TUser::RxSpeedButton2Click()
{
    TOKRightDlg newLearner(m_flow, m_runDialog, this);
    m_runDialog(newLearner);
    // A new learner who stored a password is already signed in, so the window closes at once.
    if (m_flow.signInDone())
        accept();
}

void TUser::RxSpeedButton1Click()
{
    try {
        // An AppError here leaves the window as it was, and no password is asked for.
        m_flow.beginSignIn(ComboBox2->currentText(), ComboBox1->currentText());
    } catch (const AppError &error) {
        Messages::show(error.message());
        return;
    }
    TPasswordDlg password(m_flow, TPasswordDlg::SignIn, this);
    m_runDialog(password);
    // A wrong password leaves the window open with the same picks for another try.
    if (m_flow.signInDone())
        accept();
}

bool TUser::FormCloseQuery() const
{
    return m_flow.signInDone();
}

void TUser::addnewitem(const QString &name, bool asUser)
{
    (asUser ? ComboBox1 : ComboBox2)->addItem(name);
}

void TUser::fillClasses()
{
    ComboBox1->clear();
    ComboBox2->clear();
    for (const QString &className : m_flow.classes())
        addnewitem(className, false);
    ComboBox2->setCurrentIndex(-1);
    updateOkButton();
}

// OK needs a surname picked in the class picked now, so no name outside the lists can sign in.
void TUser::updateOkButton()
{
    // currentIndex is -1 after every clear and refill, so this stays false until a surname is
    // activated.
    RxSpeedButton1->setEnabled(ComboBox1->currentIndex() >= 0);
}
