/*
 * Runs the Test Creator window. The constructor makes the widgets, and buildControls lays out the
 * menu, the hint, the tree and the button panel. Opening, creating or importing a test puts a
 * TestEditor in m_editor and fills the tree. A press or a key move chooses a node into m_chosen,
 * which sets the field's text and which buttons are enabled. The add and remove buttons go through
 * runOperation, which rebuilds the tree and chooses a node again through reopenAt. The file and
 * dialog choosers are std::function members that the setters replace, so every file dialog goes
 * through them.
 */
#include "ttcreatorform.h"

#include "apperror.h"
#include "giftwriter.h"
#include "gradientcaption.h"
#include "imagepanel.h"
#include "importreportdialog.h"
#include "messages.h"
#include "questionimport.h"
#include "tdialog.h"
#include "testprinter.h"
#include "testtemplate.h"
#include "theme.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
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

const QString emptyHint = u"Чтобы написать новый тест, выберите в меню «Файл» пункт «Новый».\n"
                          u"Чтобы изменить готовый тест, выберите «Файл» → «Открыть...»."_qs;

// The path is shown with the platform's separators, as the user typed or chose it.
QString notWritten(const QString &path)
{
    return u"Не удалось записать файл %1. Проверьте, что папка существует и в неё можно записывать."_qs
        .arg(QDir::toNativeSeparators(path));
}

// The tree is two levels deep. A child takes its section from its parent's caption and its key
// from its own, and a top-level item is a root with an empty key.
TreeNode nodeOf(const QTreeWidgetItem *item)
{
    if (const QTreeWidgetItem *parent = item->parent())
        return {parent->text(0), item->text(0)};
    return {item->text(0), QString()};
}

}

// The default choosers capture this, so they read m_testsFolder at the moment they open, not when
// they are made.
TTcreatorform::TTcreatorform(const QString &testsFolder, QWidget *parent)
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
      m_testsFolder(testsFolder),
      m_chooseFile([this](QWidget *parent) {
          return QFileDialog::getOpenFileName(parent, u"Открыть"_qs, m_testsFolder, u"Ini-файлы (*.ini)"_qs);
      }),
      m_chooseFolder([this](QWidget *parent) {
          return QFileDialog::getExistingDirectory(parent, u"Select a Folder"_qs, m_testsFolder);
      }),
      m_chooseBank([this](QWidget *parent) {
          return QFileDialog::getOpenFileName(parent, u"Импорт вопросов"_qs, m_testsFolder,
                                              u"Вопросы GIFT и Aiken (*.gift *.txt);;Все файлы (*)"_qs);
      }),
      // The window asks itself before a file is replaced, once the extension is added.
      m_chooseSave([](QWidget *parent, const QString &suggested, const QString &filter) {
          return QFileDialog::getSaveFileName(parent, u"Сохранить"_qs, suggested, filter, nullptr,
                                              QFileDialog::DontConfirmOverwrite);
      }),
      m_runDialog(runModally),
      m_emptyHint(new QLabel(emptyHint, this))
{
    setWindowTitle(caption);
    buildControls();
    setFixedSize(640, 460);
    // The window is centred only after its size is fixed, because rect() must already have its
    // final size.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TTcreatorform::buildControls()
{
    QMenu *file = MainMenu1->addMenu(u"Файл"_qs);
    N2 = file->addAction(u"Новый"_qs, this, &TTcreatorform::N2Click);
    N2->setObjectName(u"N2"_qs);
    N3 = file->addAction(u"Открыть..."_qs, this, &TTcreatorform::N3Click);
    N3->setObjectName(u"N3"_qs);
    file->addSeparator();
    file->addAction(u"Импорт вопросов…"_qs, this, &TTcreatorform::importQuestions)->setObjectName(u"importQuestions"_qs);
    m_exportGift = file->addAction(u"Экспорт в GIFT…"_qs, this, &TTcreatorform::exportGift);
    m_exportGift->setObjectName(u"exportGift"_qs);
    m_printPdf = file->addAction(u"Печать в PDF…"_qs, this, &TTcreatorform::printPdf);
    m_printPdf->setObjectName(u"printPdf"_qs);
    m_exportGift->setEnabled(false);  // until a test is open
    m_printPdf->setEnabled(false);
    file->addSeparator();
    N6 = file->addAction(u"Выход"_qs, this, &TTcreatorform::N6Click);
    N6->setObjectName(u"N6"_qs);
    MainMenu1->setObjectName(u"MainMenu1"_qs);

    RzTreeView1->setObjectName(u"RzTreeView1"_qs);
    RzTreeView1->setHeaderHidden(true);
    RzTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RzTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    Theme::paintAsList(RzTreeView1);
    // Mouse presses reach the tree's viewport, not the tree widget itself, so the filter is
    // installed there.
    RzTreeView1->viewport()->installEventFilter(this);
    // Keyboard moves reach chooseNode only through this signal.
    connect(RzTreeView1, &QTreeWidget::currentItemChanged, this, &TTcreatorform::currentNodeMoved);

    m_emptyHint->setObjectName(u"emptyHint"_qs);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setFont(Theme::courierBold(buttonPixelSize));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    // The hint and the tree share the row's stretch. ResetEditor and ShowEditor keep just one of
    // them shown at a time.
    row->addWidget(m_emptyHint, 1);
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

    // The pairs give each button its object name and also its place in the column, top to bottom.
    const QList<QPair<QPushButton *, QString>> named = {
        {RzButton1, u"RzButton1"_qs}, {Addvopr, u"Addvopr"_qs},     {RzButton2, u"RzButton2"_qs},
        {RzButton3, u"RzButton3"_qs}, {RzButton4, u"RzButton4"_qs}, {RzButton5, u"RzButton5"_qs},
        {RzButton6, u"RzButton6"_qs},
    };
    for (const auto &[button, name] : named) {
        button->setObjectName(name);
        button->setFont(Theme::courierBold(buttonPixelSize));
        // Without this, the dialog's default-button handling would let Enter in the field press
        // one of these buttons.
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

void TTcreatorform::setBankChooser(PathChooser chooseBank)
{
    m_chooseBank = std::move(chooseBank);
}

void TTcreatorform::setSaveChooser(SaveChooser chooseSave)
{
    m_chooseSave = std::move(chooseSave);
}

QList<QPushButton *> TTcreatorform::editorButtons() const
{
    return {RzButton1, Addvopr, RzButton2, RzButton3, RzButton4, RzButton5, RzButton6};
}

void TTcreatorform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when the window is restored, and
    // they must not throw away the open test. Only a show made by the program resets the editor.
    if (!event->spontaneous())
        FormShow();
}

bool TTcreatorform::eventFilter(QObject *watched, QEvent *event)
{
    // Only looked at: the tree goes on to select the node itself.
    if (watched == RzTreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        RzTreeView1MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
    // The press is passed on unchanged, so the tree still handles it.
    return QDialog::eventFilter(watched, event);
}

void TTcreatorform::FormShow()
{
    ResetEditor();
}

// The field keeps its text. Until a test is open the window says how to get one.
void TTcreatorform::ResetEditor()
{
    // The items are deleted here, so m_chosen is cleared with them and cannot point at a node that
    // is gone.
    RzTreeView1->clear();
    m_chosen.reset();
    RzTreeView1->hide();
    m_emptyHint->show();
    RzEdit1->hide();
    // The buttons are disabled as well as hidden. When ShowEditor shows them again, they stay
    // disabled until chooseNode enables those that fit the chosen node.
    for (QPushButton *button : editorButtons()) {
        button->hide();
        button->setEnabled(false);
    }
    m_exportGift->setEnabled(false);
    m_printPdf->setEnabled(false);
}

// Shows the controls but enables no button: that waits for a node to be chosen.
void TTcreatorform::ShowEditor()
{
    m_emptyHint->hide();
    RzTreeView1->show();
    RzEdit1->show();
    for (QPushButton *button : editorButtons())
        button->show();
    m_exportGift->setEnabled(true);
    m_printPdf->setEnabled(true);
}

void TTcreatorform::BuildTree()
{
    // Without an open test there is no file to read, and the tree is left as it is.
    if (m_editor)
        showTree(m_editor->BuildTree());
}

// Roots collapsed, nothing selected; when a count stopped the reading, the nodes before it stay.
void TTcreatorform::showTree(const TestTree &tree)
{
    RzTreeView1->clear();
    // The items that m_chosen named are gone, so no node stays chosen.
    m_chosen.reset();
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
    // The message is shown after the partial tree is in place, so the user sees the nodes read
    // before the failing count.
    if (!tree.error.isEmpty())
        Messages::show(tree.error);
}

void TTcreatorform::N2Click()
{
    TDialog dialog([this](const QString &path) { testCreated(path); }, this);
    dialog.setFolderChooser(m_chooseFolder);
    // The dialog calls testCreated with the path of the file it made.
    m_runDialog(dialog);
}

// The new test dialog's file, with the tree of the template; the buttons stay as they were.
void TTcreatorform::testCreated(const QString &path)
{
    // emplace drops any test that was open before. The tree comes from the template, not from
    // reading the new file.
    m_editor.emplace(path);
    showTree(TestTemplate::tree());
    ShowEditor();
}

// A cancelled dialog leaves the creator as it was.
void TTcreatorform::N3Click()
{
    // An empty path means the chooser was cancelled.
    const QString path = m_chooseFile(this);
    if (!path.isEmpty())
        openTest(path);
}

void TTcreatorform::openTest(const QString &path)
{
    // The order matters: the reset clears the old tree and disables the buttons, and BuildTree
    // does nothing until m_editor holds the new file.
    ResetEditor();
    m_editor.emplace(path);
    ShowEditor();
    BuildTree();
}

// The bank is read first, so that one with nothing a test can hold is refused before a name is
// asked for. The new test's name is asked as for a new test, and is its title; then it is open,
// and the report says what was left out. A cancelled dialog changes nothing.
void TTcreatorform::importQuestions()
{
    const QString bankPath = m_chooseBank(this);
    if (bankPath.isEmpty())
        return;
    QuestionBank bank;
    try {
        bank = QuestionImport::readBankFile(bankPath);
        QuestionImport::requireQuestions(bank, bankPath);
    } catch (const AppError &error) {
        Messages::show(error.message());
        return;
    }
    std::optional<QuestionImport::Report> report;
    // This dialog gets no callback; its writer below does the work.
    TDialog dialog(nullptr, this);
    dialog.setFolderChooser(m_chooseFolder);
    dialog.suggestName(QFileInfo(bankPath).completeBaseName());
    dialog.setTestWriter([&](const QString &path) {
        QuestionImport::Options options;
        // The title is the chosen file's name without its folder and extension:
        // "C:/Tests/Физика.ini" gives "Физика".
        options.title = QFileInfo(path).completeBaseName();
        options.replace = true;  // the dialog has asked
        try {
            report = QuestionImport::writeTest(bank, bankPath, path, options);
        } catch (const AppError &) {
            throw AppError(notWritten(path));  // the bank is known good: only the write can fail
        }
    });
    m_runDialog(dialog);
    if (!report)
        return;
    // The new test is opened first, so the report is shown over the tree of the test it describes.
    openTest(report->testPath);
    ImportReportDialog shown(*report, this);
    m_runDialog(shown);
}

void TTcreatorform::exportGift()
{
    writeCopy(u"Вопросы GIFT (*.gift)"_qs, u".gift"_qs, [](const TestContent &test, const QString &, const QString &path) {
        GiftWriter::exportFile(test, path);
        // GIFT export reports nothing left out, so any problem reaches the user only as an
        // AppError.
        return QStringList();
    });
}

void TTcreatorform::printPdf()
{
    writeCopy(u"Документ PDF (*.pdf)"_qs, u".pdf"_qs, [](const TestContent &test, const QString &testFolder, const QString &path) {
        return TestPrinter::print(test, testFolder, path);
    });
}

void TTcreatorform::writeCopy(const QString &filter, const QString &suffix, const CopyWriter &write)
{
    // The menu items are disabled without a test, and this return covers any other call.
    if (!m_editor)
        return;
    const QFileInfo test(m_editor->TestFileName());
    // The suggestion sits next to the test with the same base name: "D:/t/Физика.ini" with ".pdf"
    // gives "D:/t/Физика.pdf".
    QString path = m_chooseSave(this, test.absoluteDir().filePath(test.completeBaseName() + suffix), filter);
    if (path.isEmpty())
        return;
    // The suffix check ignores case, so "out.PDF" stays as it is and "out" becomes "out.pdf". The
    // overwrite question comes only after this, on the name that will really be written.
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path) && !Messages::ask(u"Файл «%1» уже существует. Заменить его?"_qs.arg(shown)))
        return;
    TestContent content;
    try {
        // The test is read again from its file, which holds every change the editor has written.
        content = TestContent::read(test.filePath());
    } catch (const AppError &error) {
        Messages::show(u"Файл %1 не записан: тест не прочитан.\n%2"_qs.arg(shown, error.message()));
        return;
    }
    QStringList problems;
    try {
        problems = write(content, test.absolutePath(), path);
    } catch (const AppError &) {
        // Whatever the writer's own message was, the user is told only that the file could not be
        // written.
        Messages::show(notWritten(path));
        return;
    }
    // The file exists at this point. The problems list the parts it could not hold in full.
    if (!problems.isEmpty())
        Messages::show((QStringList{u"Файл %1 записан, но не всё в нём напечатано:"_qs.arg(shown)} + problems).join(u'\n'));
}

void TTcreatorform::N6Click()
{
    // "Выход" closes the window the same way as its close button.
    reject();
}

void TTcreatorform::RzTreeView1MouseDown(const QPoint &position)
{
    // A press on empty space below the items finds no item and chooses nothing.
    if (const QTreeWidgetItem *item = RzTreeView1->itemAt(position))
        chooseNode(item);
}

// The selection moved by the keys (or by the tree itself): the field and the buttons follow. A
// press has already chosen its node before the tree makes it current.
void TTcreatorform::currentNodeMoved(const QTreeWidgetItem *current)
{
    // A null current, which clearing the tree gives, is ignored. A node that is chosen already is
    // not chosen again, so its value is not read a second time.
    if (current && (!m_chosen || nodeOf(current) != *m_chosen))
        chooseNode(current);
}

void TTcreatorform::chooseNode(const QTreeWidgetItem *item)
{
    // Without an editor there is no value to show, so nothing is chosen.
    if (!m_editor)
        return;
    const TreeNode node = nodeOf(item);
    m_chosen = node;
    if (node.isRoot())
        RzEdit1->clear();
    else
        RzEdit1->setText(m_editor->value(node));
    // Only a value node can be written. Each add and remove pair fits one kind of node: "Вариант
    // 3" under "Вопрос 2" enables "Применить" and the two variant buttons, and a question root
    // enables "Применить" none and the two question buttons.
    RzButton1->setEnabled(!node.isRoot());
    Addvopr->setEnabled(node.isQuestionRoot());
    RzButton2->setEnabled(node.isQuestionRoot());
    RzButton3->setEnabled(node.isLevelName());
    RzButton4->setEnabled(node.isLevelName());
    RzButton5->setEnabled(node.isVariantText());
    RzButton6->setEnabled(node.isVariantText());
}

// Writes to the chosen key: the one whose value the field was filled with.
void TTcreatorform::RzButton1Click()
{
    if (!m_chosen || !m_editor)
        return;
    try {
        // On failure the field keeps what the user typed, and the chosen node does not change.
        m_editor->apply(*m_chosen, RzEdit1->text());
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
}

void TTcreatorform::AddvoprClick()
{
    // Each button names one TestEditor operation, and runOperation handles the rest the same way
    // for all of them.
    runOperation(&TestEditor::addQuestion);
}

void TTcreatorform::RzButton2Click()
{
    runOperation(&TestEditor::removeQuestion);
}

void TTcreatorform::RzButton3Click()
{
    runOperation(&TestEditor::addLevel);
}

void TTcreatorform::RzButton4Click()
{
    runOperation(&TestEditor::removeLevel);
}

void TTcreatorform::RzButton5Click()
{
    runOperation(&TestEditor::addVariant);
}

void TTcreatorform::RzButton6Click()
{
    runOperation(&TestEditor::removeVariant);
}

// With no node chosen, or one of another kind, nothing happens. After a change the tree opens
// again at the node acted on (or, when it is gone, at the one before it) and chooses it.
void TTcreatorform::runOperation(Operation operation)
{
    if (!m_chosen || !m_editor)
        return;
    // The node is copied because m_chosen is reset or replaced during what follows.
    const TreeNode node = *m_chosen;
    try {
        // std::invoke calls the pointed-to member function on the editor with the node.
        switch (std::invoke(operation, *m_editor, node)) {
        case EditResult::Ignored:
            return;
        case EditResult::LastQuestionRemoved:
            // Only its node leaves: the other roots stay expanded or collapsed as they were.
            delete itemOf(node);
            // After the item is deleted, nothing stays chosen until reopenAt chooses the node
            // before it. For "Вопрос 1" the node before is the node itself, which is gone, so
            // nothing is chosen.
            m_chosen.reset();
            reopenAt(node.previous(), expandedRoots());
            return;
        case EditResult::Changed: {
            // The expanded roots are saved before BuildTree, which makes every root again
            // collapsed.
            const QStringList expanded = expandedRoots();
            BuildTree();
            // A node that no longer exists after the change gives way to the one numbered below
            // it: if "Уровень 3" is gone from the new tree, "Уровень 2" is opened.
            reopenAt(itemOf(node) ? node : node.previous(), expanded);
            return;
        }
        }
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
}

// Searches by caption, because a rebuild makes new items. The first root with the section's
// caption is taken, and the result is null when the node is absent.
QTreeWidgetItem *TTcreatorform::itemOf(const TreeNode &node) const
{
    for (int i = 0; i < RzTreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = RzTreeView1->topLevelItem(i);
        if (root->text(0) != node.section)
            continue;
        if (node.isRoot())
            return root;
        for (int c = 0; c < root->childCount(); ++c) {
            if (root->child(c)->text(0) == node.key)
                return root->child(c);
        }
    }
    return nullptr;
}

QStringList TTcreatorform::expandedRoots() const
{
    // Captions are kept instead of items, because they still match the new items after a rebuild.
    QStringList captions;
    for (int i = 0; i < RzTreeView1->topLevelItemCount(); ++i) {
        if (RzTreeView1->topLevelItem(i)->isExpanded())
            captions.append(RzTreeView1->topLevelItem(i)->text(0));
    }
    return captions;
}

void TTcreatorform::reopenAt(const TreeNode &node, const QStringList &expandedRoots)
{
    for (int i = 0; i < RzTreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = RzTreeView1->topLevelItem(i);
        root->setExpanded(expandedRoots.contains(root->text(0)));
    }
    QTreeWidgetItem *item = itemOf(node);
    // When the key is gone, the node's section root is used. When that is gone as well, nothing is
    // chosen and nothing scrolls.
    if (!item)
        item = itemOf({node.section, QString()});
    if (!item)
        return;
    if (item->parent())
        item->parent()->setExpanded(true);
    RzTreeView1->setCurrentItem(item);  // chosen through currentNodeMoved, unless it already was current
    // When the item was current already, as it can be after a deletion, setCurrentItem sends no
    // signal. m_chosen was reset, so the item is chosen here.
    if (!m_chosen || nodeOf(item) != *m_chosen)
        chooseNode(item);
    RzTreeView1->scrollToItem(item);
}
