/*
 * A fixed-size dialog with the signed-in learner's results, read from the session's user file.
 * fillSections must run before exec. It lists the file's section names in the combo box, leaving
 * out the first, and shows the entries of the first listed section. Choosing another section in
 * the combo box shows that section's entries. ShowStatistics builds the window, runs fillSections
 * under Messages::reporting, and opens the window only when there was something to list.
 */
#include "tstat.h"

#include "cp1251.h"
#include "gradientcaption.h"
#include "imagepanel.h"
#include "messages.h"
#include "resultsstore.h"
#include "session.h"
#include "theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString caption = u"Статистика - тесты"_qs;
constexpr int listPixelSize = 13;
constexpr int buttonPixelSize = 14;
}

TStat::TStat(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session),
      m_caption(new GradientCaption(caption, this)),
      ComboBox1(new QComboBox(this)),
      RzMemo1(new QPlainTextEdit(this)),
      RzMemo2(new QPlainTextEdit(this)),
      RzButton1(new QPushButton(u"OK"_qs, this))
{
    setObjectName(u"Stat"_qs);
    setWindowTitle(caption);
    setFixedSize(600, 420);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Theme::panelColor);
    setPalette(colours);
    ComboBox1->setObjectName(u"ComboBox1"_qs);
    RzMemo1->setObjectName(u"RzMemo1"_qs);
    RzMemo2->setObjectName(u"RzMemo2"_qs);
    RzButton1->setObjectName(u"RzButton1"_qs);

    ComboBox1->setEditable(false);
    ComboBox1->setFont(Theme::courierBold(listPixelSize));
    Theme::paintAsList(ComboBox1, Theme::ListPaint::Whole);
    RzMemo1->setReadOnly(true);
    RzMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RzMemo1->setFont(Theme::courierBold(listPixelSize));
    Theme::paintAsList(RzMemo1, Theme::ListPaint::Whole);
    // RzMemo2 is never shown; it only collects the section names, one per line, for fillSections
    // to split.
    RzMemo2->hide();
    // The main window registers the LED face at start; the window also opens without it.
    RzButton1->setFont(Theme::ledFont(m_session.AppDir, buttonPixelSize));
    RzButton1->setMinimumSize(96, 32);
    RzButton1->setDefault(true);

    auto *body = new ImagePanel(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RzButton1);
    buttons->addStretch();
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    bodyLayout->setSpacing(8);
    bodyLayout->addWidget(ComboBox1);
    bodyLayout->addWidget(RzMemo1, 1);
    bodyLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(body, 1);

    connect(ComboBox1, &QComboBox::activated, this, &TStat::ComboBox1Change);
    connect(RzButton1, &QPushButton::clicked, this, &TStat::RzButton1Click);
}

bool TStat::fillSections()
{
    RzMemo2->clear();
    ComboBox1->clear();
    const std::optional<ProfileFile> &userFile = m_session.UserIni;
    if (userFile) {
        // Section names are stored as CP1251 bytes, so each is decoded before it is listed.
        for (const QByteArray &section : userFile->ReadSections())
            RzMemo2->appendPlainText(Cp1251::decode(section));
    }
    // An empty memo still splits into one empty string, so fewer than two items means no section
    // beyond the first; this also covers a session without a user file.
    const QStringList sections = RzMemo2->toPlainText().split(u'\n');
    if (sections.size() < 2)
        return false;
    // The first section is the learner's "Options", whatever it is called.
    ComboBox1->addItems(sections.mid(1));
    // The first result section's entries are shown at once, because activated fires only when the
    // user picks an item.
    ComboBox1->setCurrentIndex(0);
    showEntries(ComboBox1->currentText());
    return true;
}

void TStat::ComboBox1Change()
{
    showEntries(ComboBox1->currentText());
}

void TStat::RzButton1Click()
{
    // close ends the modal exec that ShowStatistics is waiting in.
    close();
}

void TStat::showEntries(const QString &section)
{
    RzMemo1->clear();
    // Without a user file the memo is left empty.
    std::optional<ProfileFile> &userFile = m_session.UserIni;
    if (!userFile)
        return;
    QStringList lines;
    // Each entry ResultsStore finds in the section becomes one key=value line.
    for (const ResultEntry &entry : ResultsStore(*userFile).entries(section))
        lines.append(entry.key + u'=' + entry.value);
    RzMemo1->setPlainText(lines.join(u'\n'));
}

void ShowStatistics(Session &session, QWidget *parent)
{
    // The window lives in this frame, and exec blocks until it closes.
    TStat window(session, parent);
    bool filled = false;
    // A learner's file too large to read is named in a message of its own.
    Messages::reporting([&] {
        // If fillSections throws, filled stays false and the window is never opened.
        filled = window.fillSections();
        if (!filled)
            Messages::show(u"У пользователя \""_qs + session.UserName + u"\" нет статистики"_qs);
    });
    if (filled)
        window.exec();
}
