#include "ttcreatorform.h"

#include "apperror.h"
#include "gradientcaption.h"
#include "imagepanel.h"
#include "messages.h"
#include "tdialog.h"
#include "testtemplate.h"
#include "theme.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString caption = u"TEST CREATOR"_qs;
constexpr int buttonPixelSize = 13;

QString chooseTestFile(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, u"Открыть"_qs, QString(), u"Ini-файлы (*.ini)"_qs);
}

QString chooseFolder(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, u"Select a Folder"_qs);
}

TreeNode nodeOf(const QTreeWidgetItem *item)
{
    if (const QTreeWidgetItem *parent = item->parent())
        return {parent->text(0), item->text(0)};
    return {item->text(0), QString()};
}

}

TTcreatorform::TTcreatorform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      MainMenu1(new QMenuBar(this)),
      RzTreeView1(new QTreeWidget(this)),
      RzEdit1(new QLineEdit(this)),
      RzButton1(new QPushButton(u"Применить"_qs, this)),
      Addvopr(new QPushButton(u"Добавить вопрос"_qs, this)),
      RzButton2(new QPushButton(u"Удалить вопрос"_qs, this)),
      RzButton3(new QPushButton(u"Добавить уровень оценки"_qs, this)),
      RzButton4(new QPushButton(u"Удалить уровень оценки"_qs, this)),
      RzButton5(new QPushButton(u"Добавить вариант ответа"_qs, this)),
      RzButton6(new QPushButton(u"Удалить вариант ответа"_qs, this)),
      m_chooseFile(chooseTestFile),
      m_chooseFolder(chooseFolder),
      m_runDialog(runModally)
{
    setWindowTitle(caption);
    buildControls();
    setFixedSize(640, 460);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTcreatorform::buildControls()
{
    QMenu *file = MainMenu1->addMenu(u"Файл"_qs);
    N2 = file->addAction(u"Новый"_qs, this, &TTcreatorform::N2Click);
    N3 = file->addAction(u"Открыть..."_qs, this, &TTcreatorform::N3Click);
    file->addSeparator();
    N6 = file->addAction(u"Выход"_qs, this, &TTcreatorform::N6Click);
    MainMenu1->setObjectName(u"MainMenu1"_qs);

    RzTreeView1->setObjectName(u"RzTreeView1"_qs);
    RzTreeView1->setHeaderHidden(true);
    RzTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette colours = RzTreeView1->palette();
    colours.setColor(QPalette::Base, Theme::listColor);
    colours.setColor(QPalette::Text, Theme::listTextColor);
    RzTreeView1->setPalette(colours);
    RzTreeView1->viewport()->installEventFilter(this);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(RzTreeView1, 1);
    row->addWidget(buildButtonPanel());

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new GradientCaption(caption, this));
    layout->addLayout(row, 1);
}

// Top to bottom: the value field, "Применить", then the add and remove buttons in pairs.
QWidget *TTcreatorform::buildButtonPanel()
{
    auto *panel = new ImagePanel(this);
    panel->setFixedWidth(250);
    auto *column = new QVBoxLayout(panel);
    RzEdit1->setObjectName(u"RzEdit1"_qs);
    column->addWidget(RzEdit1);

    const QList<QPair<QPushButton *, QString>> named = {
        {RzButton1, u"RzButton1"_qs}, {Addvopr, u"Addvopr"_qs},     {RzButton2, u"RzButton2"_qs},
        {RzButton3, u"RzButton3"_qs}, {RzButton4, u"RzButton4"_qs}, {RzButton5, u"RzButton5"_qs},
        {RzButton6, u"RzButton6"_qs},
    };
    for (const auto &[button, name] : named) {
        button->setObjectName(name);
        button->setFont(Theme::courierBold(buttonPixelSize));
        button->setAutoDefault(false);
        column->addWidget(button);
    }
    column->addStretch();

    connect(RzButton1, &QPushButton::clicked, this, &TTcreatorform::RzButton1Click);
    connect(Addvopr, &QPushButton::clicked, this, &TTcreatorform::AddvoprClick);
    connect(RzButton2, &QPushButton::clicked, this, &TTcreatorform::RzButton2Click);
    connect(RzButton3, &QPushButton::clicked, this, &TTcreatorform::RzButton3Click);
    connect(RzButton4, &QPushButton::clicked, this, &TTcreatorform::RzButton4Click);
    connect(RzButton5, &QPushButton::clicked, this, &TTcreatorform::RzButton5Click);
    connect(RzButton6, &QPushButton::clicked, this, &TTcreatorform::RzButton6Click);
    return panel;
}

void TTcreatorform::setFileChooser(PathChooser chooseFile)
{
    m_chooseFile = std::move(chooseFile);
}

void TTcreatorform::setFolderChooser(PathChooser chooseFolder)
{
    m_chooseFolder = std::move(chooseFolder);
}

void TTcreatorform::setDialogRunner(DialogRunner runDialog)
{
    m_runDialog = std::move(runDialog);
}

QList<QPushButton *> TTcreatorform::editorButtons() const
{
    return {RzButton1, Addvopr, RzButton2, RzButton3, RzButton4, RzButton5, RzButton6};
}

void TTcreatorform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TTcreatorform::eventFilter(QObject *watched, QEvent *event)
{
    // Only looked at: the tree goes on to select the node itself.
    if (watched == RzTreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        RzTreeView1MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}

void TTcreatorform::FormShow()
{
    ResetEditor();
}

// The field keeps its text.
void TTcreatorform::ResetEditor()
{
    RzTreeView1->clear();
    RzTreeView1->hide();
    RzEdit1->hide();
    for (QPushButton *button : editorButtons()) {
        button->hide();
        button->setEnabled(false);
    }
}

void TTcreatorform::ShowEditor()
{
    RzTreeView1->show();
    RzEdit1->show();
    for (QPushButton *button : editorButtons())
        button->show();
}

void TTcreatorform::BuildTree()
{
    if (m_editor)
        showTree(m_editor->BuildTree());
}

// Roots collapsed, nothing selected; when a count stopped the reading, the nodes before it stay.
void TTcreatorform::showTree(const TestTree &tree)
{
    RzTreeView1->clear();
    // Made whole before they join the tree, which then takes them in at once: a large test has
    // tens of thousands of nodes.
    QList<QTreeWidgetItem *> roots;
    for (const TreeRoot &root : tree.roots) {
        auto *item = new QTreeWidgetItem(QStringList{root.caption});
        for (const QString &child : root.children)
            new QTreeWidgetItem(item, QStringList{child});
        roots.append(item);
    }
    RzTreeView1->addTopLevelItems(roots);
    if (!tree.error.isEmpty())
        Messages::show(tree.error);
}

void TTcreatorform::N2Click()
{
    TDialog dialog([this](const QString &path) { testCreated(path); }, this);
    dialog.setFolderChooser(m_chooseFolder);
    m_runDialog(dialog);
}

// The new test dialog's file, with the tree of the template; the buttons stay as they were.
void TTcreatorform::testCreated(const QString &path)
{
    m_editor.emplace(path);
    showTree(TestTemplate::tree());
    ShowEditor();
}

// A cancelled dialog leaves the creator as it was.
void TTcreatorform::N3Click()
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    ResetEditor();
    m_editor.emplace(path);
    ShowEditor();
    BuildTree();
}

void TTcreatorform::N6Click()
{
    reject();
}

void TTcreatorform::RzTreeView1MouseDown(const QPoint &position)
{
    const QTreeWidgetItem *item = RzTreeView1->itemAt(position);
    if (!item || !m_editor)
        return;
    const TreeNode node = nodeOf(item);
    if (node.isRoot())
        RzEdit1->clear();
    else
        RzEdit1->setText(m_editor->value(node));
    RzButton1->setEnabled(!node.isRoot());
    Addvopr->setEnabled(node.isQuestionRoot());
    RzButton2->setEnabled(node.isQuestionRoot());
    RzButton3->setEnabled(node.isLevelName());
    RzButton4->setEnabled(node.isLevelName());
    RzButton5->setEnabled(node.isVariantText());
    RzButton6->setEnabled(node.isVariantText());
}

std::optional<TreeNode> TTcreatorform::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = RzTreeView1->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return nodeOf(selected.first());
}

// Writes to the selected key, which the keyboard may have moved since the field was filled.
void TTcreatorform::RzButton1Click()
{
    const std::optional<TreeNode> node = selectedNode();
    if (!node || !m_editor)
        return;
    try {
        m_editor->apply(*node, RzEdit1->text());
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
}

void TTcreatorform::AddvoprClick()
{
    runOperation(Addvopr, &TestEditor::addQuestion);
}

void TTcreatorform::RzButton2Click()
{
    runOperation(RzButton2, &TestEditor::removeQuestion);
}

void TTcreatorform::RzButton3Click()
{
    runOperation(RzButton3, &TestEditor::addLevel);
}

void TTcreatorform::RzButton4Click()
{
    runOperation(RzButton4, &TestEditor::removeLevel);
}

void TTcreatorform::RzButton5Click()
{
    runOperation(RzButton5, &TestEditor::addVariant);
}

void TTcreatorform::RzButton6Click()
{
    runOperation(RzButton6, &TestEditor::removeVariant);
}

// A press with no node selected, or one of another kind, does nothing. After a change only the
// button used is disabled.
void TTcreatorform::runOperation(QPushButton *button, Operation operation)
{
    const std::optional<TreeNode> node = selectedNode();
    if (!node || !m_editor)
        return;
    try {
        switch (std::invoke(operation, *m_editor, *node)) {
        case EditResult::Ignored:
            return;
        case EditResult::LastQuestionRemoved:
            // Only its node leaves: the other roots stay expanded or collapsed as they were.
            delete RzTreeView1->selectedItems().constFirst();
            button->setEnabled(false);
            return;
        case EditResult::Changed:
            button->setEnabled(false);
            BuildTree();
            return;
        }
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
}
