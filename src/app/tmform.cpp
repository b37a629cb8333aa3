/*
 * Builds the module chooser and drives it. Each time the program shows it, it refills the icon
 * list with the folders under the application's Modules folder in caption order, and warns when
 * none of them has a readable Info.txt. Choosing a folder stores its path and name in the session,
 * shows the first line of its Info.txt and enables OK. OK marks the choice as made, hands that
 * line to the hook and accepts the dialog. Escape and the frame's close are refused until then, so
 * «Выход» is the only other way out.
 */
#include "tmform.h"

#include "apperror.h"
#include "captionorder.h"
#include "catalogue.h"
#include "catalogueicons.h"
#include "folderlisting.h"
#include "gradientcaption.h"
#include "iconlist.h"
#include "itemchooser.h"
#include "messages.h"
#include "paths.h"
#include "session.h"
#include "textfile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString caption = u"ВЫБЕРИТЕ МОДУЛЬ"_qs;
const QString noModuleMessage = u"Ни один модуль выбрать нельзя: в папке «Modules» нет модулей "
                                u"с файлом «Info.txt».\nНажмите «Выход», чтобы закрыть программу."_qs;

// "Info.txt" as written, or under another letter case, as copied from Windows.
std::optional<QStringList> readDescription(const QString &path)
{
    // A missing or unreadable file gives no value. Both the choice and anyModuleChoosable take
    // that to mean a module without a description.
    return TextFile::readLines(Paths::resolve(Paths::join(path, u"\\Info.txt"_qs)));
}

}

TMform::TMform(Session &session, ChosenHook onChosen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session),
      m_onChosen(std::move(onChosen)),
      m_caption(new GradientCaption(caption, this)),
      Modules(IconList::make(this, QListView::IconMode, false)),
      StatusBar1(new QStatusBar(this)),
      m_description(new QLabel(this)),
      CoolBtn1(new QPushButton(u"OK"_qs, this)),
      m_exitButton(new QPushButton(u"Выход"_qs, this))
{
    setWindowTitle(caption);
    // The dialog keeps this one size; the list takes whatever height is left between the caption
    // and the buttons.
    setFixedSize(334, 480);
    Modules->setObjectName(u"Modules"_qs);
    StatusBar1->setObjectName(u"StatusBar1"_qs);
    CoolBtn1->setObjectName(u"CoolBtn1"_qs);
    m_exitButton->setObjectName(u"exitButton"_qs);

    Modules->setSelectionMode(QAbstractItemView::SingleSelection);

    // The whole first line of "Info.txt", however long: wrapped, never cut.
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    StatusBar1->addWidget(m_description, 1);
    StatusBar1->setSizeGripEnabled(false);
    // OK stays disabled until a module whose Info.txt reads has been chosen.
    CoolBtn1->setEnabled(false);
    // Neither button becomes the dialog's default, so Enter over the list is left to the list's
    // choice.
    for (QPushButton *button : {CoolBtn1, m_exitButton})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CoolBtn1);
    buttons->addWidget(m_exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_caption);
    layout->addWidget(Modules, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // Every choice from the list, whether by mouse or Enter, goes to ModulesMouseDown.
    connect(new ItemChooser(Modules), &ItemChooser::chosen, this, &TMform::ModulesMouseDown);
    connect(CoolBtn1, &QPushButton::clicked, this, &TMform::CoolBtn1Click);
    // «Выход» goes round reject(), so it closes with Rejected even while no module is chosen.
    connect(m_exitButton, &QPushButton::clicked, this, [this] { QDialog::done(Rejected); });
}

QString TMform::modulesFolder() const
{
    return Paths::join(m_session.AppDir, u"\\Modules"_qs);
}

QString TMform::modulePath(const QString &moduleName) const
{
    // The module's folder is named by its list caption, under AppDir\Modules.
    return Paths::join(m_session.AppDir, u"\\Modules\\"_qs + moduleName);
}

void TMform::reject()
{
    // Lets the close through only after OK has marked a module chosen.
    if (FormCloseQuery())
        QDialog::reject();
}

void TMform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for refills the list. A spontaneous one, such as the window
    // system restoring the window, keeps the list and the current choice.
    if (!event->spontaneous())
        FormShow();
}

void TMform::FormShow()
{
    // Cleared on each show, so a choice made at an earlier showing does not let Escape through.
    ModuleChosen = false;
    Modules->clear();
    // A module is a folder: a stray file (a readme beside the modules) is no module to offer.
    QStringList names = FolderListing::names(modulesFolder(), u"*.*"_qs, FolderListing::Folders);
    CaptionOrder::sort(names);
    for (const QString &name : names)
        Modules->addItem(new QListWidgetItem(CatalogueIcons::icon(CatalogueIcon::Module), name));
    // Checked once the list is filled: the warning comes when the folder is empty or when every
    // folder lacks a readable Info.txt.
    if (!anyModuleChoosable())
        Messages::show(noModuleMessage);
}

// Any mouse button over the list, or Enter, as the list-item choice delivers it.
void TMform::ModulesMouseDown(const QListWidgetItem *item)
{
    Session &state = m_session;
    // The session takes the clicked module's path and name before its description is read.
    state.ModulePath = modulePath(item->text());
    state.ModuleName = item->text();
    const std::optional<QStringList> lines = readDescription(state.ModulePath);
    if (!lines) {
        Messages::show(u"Файл информации не найден!!!"_qs);
        return;
    }
    // An empty Info.txt gives an empty description, and OK is still enabled.
    m_description->setText(lines->value(0));
    CoolBtn1->setEnabled(true);
}

void TMform::CoolBtn1Click()
{
    // Set before the hook runs, so the choice stands even when the hook throws.
    ModuleChosen = true;
    try {
        if (m_onChosen)
            m_onChosen(m_description->text());
    } catch (const AppError &error) {
        // What the main window did before the error stands; the module is chosen all the same.
        Messages::show(error.message());
    }
    // Accepted in every case, including after an AppError from the hook.
    accept();
}

bool TMform::FormCloseQuery() const
{
    return ModuleChosen;
}

bool TMform::anyModuleChoosable() const
{
    // Returns at the first module whose Info.txt reads; an empty list gives false.
    for (int row = 0; row < Modules->count(); ++row) {
        if (readDescription(modulePath(Modules->item(row)->text())))
            return true;
    }
    return false;
}
