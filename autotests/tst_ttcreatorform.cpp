/*
 * Exercises the test creator window through its visible controls: the tree, the edit field, seven
 * buttons and the file menu's actions, found by object name. File choosers, save choosers and the
 * dialog runner are replaced by lambdas, so every flow runs without user input and with known
 * paths. Test files are written to the temporary directory by writeTestFileAtOnce and checked as
 * raw bytes or read back through ProfileFile, ReadTestValue and TestChecker. The observer
 * installed in init records each message and returns m_answer, which answers yes/no questions such
 * as whether to overwrite. The tests cover the empty state, editing and the button mask, new
 * tests, imports from question banks, GIFT and PDF copies, and one created test taken end to end
 * by TTestRun.
 */
#include "cp1251.h"
#include "creatorfixtures.h"
#include "findcontrol.h"
#include "giftwriter.h"
#include "importreportdialog.h"
#include "messages.h"
#include "pdftext.h"
#include "questionbankfixtures.h"
#include "questionimport.h"
#include "shiftchars.h"
#include "tdialog.h"
#include "testchecker.h"
#include "testrun.h"
#include "ttcreatorform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TTcreatorformTest : public QObject
{
    Q_OBJECT

private:
    // Shared for the whole run and never emptied between tests, so write numbers its files to keep
    // names apart.
    QTemporaryDir m_dir;
    int m_files = 0;
    QStringList m_messages;
    // Reset to false in init; a test sets it before the action that asks.
    bool m_answer = false;  // to "overwrite?"

    QString write(const TestValues &values)
    {
        // Incremented before formatting, so the first file written is test1.ini.
        const QString path = m_dir.filePath(u"test%1.ini"_qs.arg(++m_files));
        writeTestFileAtOnce(path, values);
        return path;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // An unreadable or absent file gives an empty array, so before/after comparisons also
        // prove that no file appeared.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Shown and opened on the file; an empty path leaves it Empty.
    static void open(TTcreatorform &form, const QString &path)
    {
        // The chooser returns the captured path for any parent; an empty path acts as a cancelled
        // open dialog.
        form.setFileChooser([path](QWidget *) { return path; });
        findControl<QAction>(form, u"N3"_qs)->trigger();
    }
    static void show(TTcreatorform &form)
    {
        form.show();
        // Like every QVERIFY in these static helpers, a failure returns from the helper only.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    // Searches the top-level items by caption, then that root's children by caption; the first
    // match wins, an empty key returns the root, and nullptr means no such node.
    static QTreeWidgetItem *node(const TTcreatorform &form, const QString &section, const QString &key = QString())
    {
        for (int i = 0; i < findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->topLevelItemCount(); ++i) {
            QTreeWidgetItem *root = findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->topLevelItem(i);
            if (root->text(0) != section)
                continue;
            if (key.isEmpty())
                return root;
            for (int c = 0; c < root->childCount(); ++c) {
                if (root->child(c)->text(0) == key)
                    return root->child(c);
            }
        }
        return nullptr;
    }
    static void press(TTcreatorform &form, const QString &section, const QString &key = QString())
    {
        QTreeWidgetItem *item = node(form, section, key);
        // The failure message names the node as section/key.
        QVERIFY2(item, qPrintable(section + u'/' + key));
        // Scrolling first keeps visualItemRect on screen, so the click at its centre lands on the
        // item and goes through the tree's own mouse handling, as a user's would.
        findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->scrollToItem(item);
        QTest::mouseClick(findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->viewport(), Qt::LeftButton, {}, findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->visualItemRect(item).center());
        // Confirms the click really changed the selection before the caller relies on it.
        QVERIFY(item->isSelected());
    }
    static void applyValue(TTcreatorform &form, const QString &section, const QString &key, const QString &text)
    {
        press(form, section, key);
        // The text is set without key events, then RzButton1, the apply button, writes it for the
        // selected key.
        findControl<QLineEdit>(form, u"RzEdit1"_qs)->setText(text);
        findControl<QPushButton>(form, u"RzButton1"_qs)->click();
    }
    static QList<QPushButton *> buttons(const TTcreatorform &form)
    {
        // Order of the mask: apply, then the add/remove pairs for questions (Addvopr, RzButton2),
        // levels (RzButton3, RzButton4) and variants (RzButton5, RzButton6).
        return {findControl<QPushButton>(form, u"RzButton1"_qs), findControl<QPushButton>(form, u"Addvopr"_qs), findControl<QPushButton>(form, u"RzButton2"_qs), findControl<QPushButton>(form, u"RzButton3"_qs), findControl<QPushButton>(form, u"RzButton4"_qs), findControl<QPushButton>(form, u"RzButton5"_qs), findControl<QPushButton>(form, u"RzButton6"_qs)};
    }
    // "1" for each enabled button, in the panel's order.
    static QString enabled(const TTcreatorform &form)
    {
        QString mask;
        for (const QPushButton *button : buttons(form))
            mask += button->isEnabled() ? u'1' : u'0';
        return mask;
    }
    static QString selected(const TTcreatorform &form)
    {
        const QList<QTreeWidgetItem *> items = findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->selectedItems();
        // Empty unless exactly one item is selected, so no selection and multiple selections
        // compare alike.
        if (items.size() != 1)
            return QString();
        const QTreeWidgetItem *item = items.first();
        // A child reads "section/key" and a root its caption alone, matching TestKeys::Levels +
        // '/' + TestKeys::level(2) in the tests.
        return item->parent() ? item->parent()->text(0) + u'/' + item->text(0) : item->text(0);
    }
    static QStringList roots(const TTcreatorform &form)
    {
        QStringList captions;
        for (int i = 0; i < findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->topLevelItemCount(); ++i)
            captions.append(findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->topLevelItem(i)->text(0));
        return captions;
    }
    // Runs the new test dialog as a teacher would: the folder is chosen, the name typed, OK.
    static DialogRunner typing(const QString &name)
    {
        return [name](QDialog &dialog) {
            dialog.show();
            // The cast assumes the only dialog run is the new-test one, which holds for each test
            // that uses typing.
            auto &newTest = static_cast<TDialog &>(dialog);
            newTest.Edit1->setText(name);
            newTest.RzButton1->click();
            // Accepted only if the dialog took the name; a refused name leaves it rejected or
            // open.
            return dialog.result();
        };
    }

    // Runs the dialogs of an import: the new test dialog as `typing` does (or keeping the name it
    // suggests when name is empty), and the report, whose texts are kept.
    struct ImportSeen
    {
        QString suggestedName;
        QString summary;
        QString skipped;  // empty when the list is hidden
        // The number of report dialogs run: one after a successful import, none after a refused or
        // cancelled one.
        int reports = 0;
    };
    static DialogRunner importing(ImportSeen &seen, const QString &name = QString())
    {
        return [&seen, name](QDialog &dialog) {
            dialog.show();
            QCoreApplication::processEvents();  // a dialog may end as it is shown, as under exec()
            // A dialog that closed on showing, as the new-test dialog does when its folder chooser
            // is cancelled, is returned without typing anything.
            if (dialog.isHidden())
                return dialog.result();
            // qobject_cast separates the new-test dialog from the import report; any other dialog
            // is handled as the report.
            if (auto *newTest = qobject_cast<TDialog *>(&dialog)) {
                seen.suggestedName = newTest->Edit1->text();
                if (!name.isEmpty())
                    newTest->Edit1->setText(name);
                newTest->RzButton1->click();
            } else {
                ++seen.reports;
                seen.summary = dialog.findChild<QLabel *>(u"summary"_qs)->text();
                const QPlainTextEdit *list = dialog.findChild<QPlainTextEdit *>(u"skipped"_qs);
                // A hidden list is kept as empty, which matches skipped.join of an empty list in
                // the "nothing left out" row.
                seen.skipped = list->isVisible() ? list->toPlainText() : QString();
                dialog.accept();
            }
            return dialog.result();
        };
    }
    static QAction *action(const TTcreatorform &form, const QString &name)
    {
        // Returns null when no action bears the name.
        return form.findChild<QAction *>(name);
    }
    // The open test written out by the menu command, the save dialog answering with the path.
    static void copyTo(TTcreatorform &form, const QString &command, const QString &path)
    {
        // The chooser ignores the suggested name and the filter and always answers with path.
        form.setSaveChooser([path](QWidget *, const QString &, const QString &) { return path; });
        action(form, command)->trigger();
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyUntilAFileIsOpened();
    void cancelledOpenLeavesTheCreatorAsItWas();
    void buttonsFollowTheNodePressed_data();
    void buttonsFollowTheNodePressed();
    void treeReopensAtTheNodeActedOn();
    void fieldFollowsTheKeys();
    void integerKeysRefuseOtherText();
    void dialogsStartInTheTestsFolder();
    void newTestDialogShowsItsFolderAndCancels();
    void refusedRemovalChangesNothing();
    void brokenCountKeepsTheNodesBeforeIt();
    void newTestFromTheEmptyState();
    void newTestDialogRefusals_data();
    void newTestDialogRefusals();
    void failedWriteStillSwitchesTheCreator();
    void teacherFillsInATestAndALearnerTakesIt();
    void fileMenuBringsQuestionsInAndOut();
    void importOpensTheTestAndReportsWhatWasLeftOut_data();
    void importOpensTheTestAndReportsWhatWasLeftOut();
    void importRefusedOrCancelledChangesNothing_data();
    void importRefusedOrCancelledChangesNothing();
    void copyOfTheOpenTest_data();
    void copyOfTheOpenTest();
    void copyOfADamagedTestIsRefused_data();
    void copyOfADamagedTestIsRefused();
    void giftCopyImportsToTheSameQuestions();
    void pdfCopyShowsTheQuestionsAndTheKey();
};

void TTcreatorformTest::init()
{
    m_messages.clear();
    m_answer = false;
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        // The observer's return is the answer to any question a message asks.
        return m_answer;
    });
}

void TTcreatorformTest::cleanup()
{
    Messages::setObserver({});
}

void TTcreatorformTest::emptyUntilAFileIsOpened()
{
    TTcreatorform form;
    show(form);
    QCOMPARE(form.windowTitle(), u"TEST CREATOR"_qs);
    const QList<QAction *> menus = findControl<QMenuBar>(form, u"MainMenu1"_qs)->actions();
    // Only one top-level menu, whose first three entries are checked by their object names.
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->text(), u"Файл"_qs);
    QCOMPARE((QStringList{findControl<QAction>(form, u"N2"_qs)->text(), findControl<QAction>(form, u"N3"_qs)->text(), findControl<QAction>(form, u"N6"_qs)->text()}),
             (QStringList{u"Новый"_qs, u"Открыть..."_qs, u"Выход"_qs}));
    // Empty state: tree and field hidden, every button hidden and disabled, no editor.
    QVERIFY(findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->isHidden());
    QVERIFY(findControl<QLineEdit>(form, u"RzEdit1"_qs)->isHidden());
    for (const QPushButton *button : buttons(form))
        QVERIFY(button->isHidden() && !button->isEnabled());
    QVERIFY(!form.editor());
    // The empty window says where a test comes from.
    const QLabel *hint = form.findChild<QLabel *>(u"emptyHint"_qs);
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(u"«Файл»"_qs) && hint->text().contains(u"«Новый»"_qs)
            && hint->text().contains(u"«Открыть...»"_qs));

    // Once a file is open, tree and field appear and the hint hides, but nothing is selected or
    // expanded, so every button stays disabled.
    open(form, write(workedExample()));
    QVERIFY(!findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->isHidden() && !findControl<QLineEdit>(form, u"RzEdit1"_qs)->isHidden());
    QVERIFY(hint->isHidden());
    QCOMPARE(enabled(form), u"0000000"_qs);
    // Two fixed roots, then one per question of the worked example.
    QCOMPARE(roots(form), (QStringList{u"Общая информация"_qs, u"Уровни оценки"_qs, u"Вопрос 1"_qs, u"Вопрос 2"_qs, u"Вопрос 3"_qs}));
    QVERIFY(findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->selectedItems().isEmpty());
    for (int i = 0; i < findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->topLevelItemCount(); ++i)
        QVERIFY(!findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->topLevelItem(i)->isExpanded());

    // N6 is Exit; it hides the form.
    findControl<QAction>(form, u"N6"_qs)->trigger();
    QVERIFY(form.isHidden());
}

void TTcreatorformTest::cancelledOpenLeavesTheCreatorAsItWas()
{
    TTcreatorform form;
    show(form);
    const QString path = write(workedExample());
    open(form, path);
    // A selection is made first so the cancelled open has state to keep.
    press(form, TestKeys::Levels, TestKeys::level(2));
    // An empty path is a cancelled open: editor, tree, selection, field and mask must stay as they
    // were.
    open(form, QString());
    QCOMPARE(form.editor()->TestFileName(), path);
    QCOMPARE(roots(form).size(), 5);
    QVERIFY(node(form, TestKeys::Levels, TestKeys::level(2))->isSelected());
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"Хорошо"_qs);
    QCOMPARE(enabled(form), u"1001100"_qs);
}

void TTcreatorformTest::buttonsFollowTheNodePressed_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("buttons");  // Применить, then the add and remove pairs
    // Roots of the general and levels sections enable nothing, a question root only the question
    // pair, plain keys only apply, and level names and variant texts also their own pair.
    QTest::newRow("general root") << TestKeys::General << QString() << QString() << u"0000000"_qs;
    QTest::newRow("levels root") << TestKeys::Levels << QString() << QString() << u"0000000"_qs;
    QTest::newRow("question root") << TestKeys::question(2) << QString() << QString() << u"0110000"_qs;
    QTest::newRow("time limit") << TestKeys::General << TestKeys::TimeLimit << u"120"_qs << u"1000000"_qs;
    QTest::newRow("level name") << TestKeys::Levels << TestKeys::level(3) << u"Повторите тему"_qs << u"1001100"_qs;
    QTest::newRow("level points") << TestKeys::Levels << TestKeys::levelPoints(1) << u"3"_qs << u"1000000"_qs;
    QTest::newRow("variant text") << TestKeys::question(1) << TestKeys::variant(3) << u"1/8"_qs << u"1000011"_qs;
    QTest::newRow("variant points") << TestKeys::question(2) << TestKeys::variantPoints(1) << u"1"_qs << u"1000000"_qs;
    // An empty media key still enables apply and shows an empty field.
    QTest::newRow("empty media") << TestKeys::question(3) << TestKeys::Picture << QString() << u"1000000"_qs;
}

void TTcreatorformTest::buttonsFollowTheNodePressed()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, buttons);
    TTcreatorform form;
    show(form);
    open(form, write(workedExample()));
    press(form, TestKeys::question(3), TestKeys::variant(1));  // every kind of button is set before
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"1/3"_qs);
    // The presses before leave the field and mask in other states, so the final press must set
    // both itself.
    press(form, TestKeys::question(1), QString());
    press(form, TestKeys::Levels, TestKeys::level(1));

    press(form, section, key);
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), field);
    QCOMPARE(enabled(form), buttons);
}

// After a change the tree is read again and opens at the node acted on (or the one before it, when
// it is gone), which is chosen: the field and the buttons are that node's.
void TTcreatorformTest::treeReopensAtTheNodeActedOn()
{
    TTcreatorform form;
    show(form);
    const QString path = write(workedExample());
    open(form, path);
    // Expanded by hand to check that expansion survives the tree being rebuilt.
    node(form, TestKeys::question(1))->setExpanded(true);

    press(form, TestKeys::question(3));
    // Removing the last question selects the one before it, and the file's question count drops to
    // 2.
    findControl<QPushButton>(form, u"RzButton2"_qs)->click();
    QCOMPARE(roots(form).size(), 4);
    QVERIFY(node(form, TestKeys::question(1))->isExpanded());
    QCOMPARE(selected(form), TestKeys::question(2));
    QCOMPARE(enabled(form), u"0110000"_qs);
    QCOMPARE(ReadTestInteger(ProfileFile(path), TestKeys::General, TestKeys::QuestionCount), 2);

    press(form, TestKeys::question(1));
    // The new question is inserted before the pressed one, so the old questions 1 and 2 become 2
    // and 3.
    findControl<QPushButton>(form, u"Addvopr"_qs)->click();
    QCOMPARE(roots(form).size(), 5);
    QCOMPARE(selected(form), TestKeys::question(1));
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), QString());
    QCOMPARE(enabled(form), u"0110000"_qs);

    press(form, TestKeys::Levels, TestKeys::level(2));
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"Хорошо"_qs);
    // The new level is inserted at the pressed position; the old level 2 moves to 3, as the file
    // reads below show.
    findControl<QPushButton>(form, u"RzButton3"_qs)->click();
    QVERIFY(node(form, TestKeys::Levels)->isExpanded());
    QCOMPARE(selected(form), TestKeys::Levels + u'/' + TestKeys::level(2));
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), QString());  // the new level's name, not the one that moved on
    QCOMPARE(enabled(form), u"1001100"_qs);
    findControl<QLineEdit>(form, u"RzEdit1"_qs)->setText(u"Почти хорошо"_qs);
    findControl<QPushButton>(form, u"RzButton1"_qs)->click();
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::Levels, TestKeys::level(2)), u"Почти хорошо"_qs);
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::Levels, TestKeys::level(3)), u"Хорошо"_qs);

    press(form, TestKeys::Levels, TestKeys::level(4));
    // Removing level 4 selects level 3, which now holds the moved level.
    findControl<QPushButton>(form, u"RzButton4"_qs)->click();
    QCOMPARE(selected(form), TestKeys::Levels + u'/' + TestKeys::level(3));
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"Хорошо"_qs);

    press(form, TestKeys::question(3), TestKeys::variant(1));  // the first test's question 2 by now
    // Removing variant 1 of what was question 2 moves its second variant up into place 1, which
    // stays selected.
    findControl<QPushButton>(form, u"RzButton6"_qs)->click();
    QVERIFY(node(form, TestKeys::question(3))->isExpanded());
    QCOMPARE(selected(form), TestKeys::question(3) + u'/' + TestKeys::variant(1));
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"3/5"_qs);
    QCOMPARE(enabled(form), u"1000011"_qs);
    // The whole sequence must raise no message.
    QVERIFY(m_messages.isEmpty());
}

// The keys move the choice as a press does, so "Применить" always writes the key whose value the
// field shows; text typed and not applied goes with the node it was typed for.
void TTcreatorformTest::fieldFollowsTheKeys()
{
    TTcreatorform form;
    show(form);
    const QString path = write(workedExample());
    open(form, path);
    press(form, TestKeys::General, TestKeys::Title);
    // Typed but never applied; moving away must drop it, not write it to Title.
    findControl<QLineEdit>(form, u"RzEdit1"_qs)->setText(u"Новое название"_qs);
    findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->setFocus();
    // Two Down presses reach the time limit, and the field then shows that key's stored value.
    QTest::keyClick(findControl<QTreeWidget>(form, u"RzTreeView1"_qs), Qt::Key_Down);
    QTest::keyClick(findControl<QTreeWidget>(form, u"RzTreeView1"_qs), Qt::Key_Down);
    QCOMPARE(selected(form), TestKeys::General + u'/' + TestKeys::TimeLimit);
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"120"_qs);
    findControl<QPushButton>(form, u"RzButton1"_qs)->click();
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::General, TestKeys::TimeLimit), u"120"_qs);
    // The title in the file is unchanged, proving the typed text was not written under another
    // key.
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::General, TestKeys::Title), u"Сложение дробей"_qs);

    QTest::keyClick(findControl<QTreeWidget>(form, u"RzTreeView1"_qs), Qt::Key_Down);  // to the levels' root
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), QString());
    QCOMPARE(enabled(form), u"0000000"_qs);
    // Back up to the time limit; apply now writes the value typed for it.
    QTest::keyClick(findControl<QTreeWidget>(form, u"RzTreeView1"_qs), Qt::Key_Up);
    findControl<QLineEdit>(form, u"RzEdit1"_qs)->setText(u"90"_qs);
    findControl<QPushButton>(form, u"RzButton1"_qs)->click();
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::General, TestKeys::TimeLimit), u"90"_qs);
    QVERIFY(m_messages.isEmpty());
}

// A learner would meet "'минута' is not a valid integer value" over an empty test window.
void TTcreatorformTest::integerKeysRefuseOtherText()
{
    TTcreatorform form;
    show(form);
    const QString path = write(workedExample());
    open(form, path);
    const QByteArray before = bytesOf(path);
    // A non-integer for the time limit is refused with a message naming the field and the text;
    // the file bytes stay as they were.
    applyValue(form, TestKeys::General, TestKeys::TimeLimit, u"минута"_qs);
    QCOMPARE(m_messages, QStringList{u"В поле «Время» должно быть целое число, а введено «минута»"_qs});
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"минута"_qs);  // left to be corrected
    applyValue(form, TestKeys::General, TestKeys::TimeLimit, u"60"_qs);
    QCOMPARE(ReadTestValue(ProfileFile(path), TestKeys::General, TestKeys::TimeLimit), u"60"_qs);
}

void TTcreatorformTest::dialogsStartInTheTestsFolder()
{
    QTemporaryDir module;
    const QString tests = module.filePath(u"Tests"_qs);
    QVERIFY(QDir().mkpath(tests));
    // Built with the tests folder, which every file dialog below must start in.
    TTcreatorform form(tests);
    show(form);
    QStringList started;
    // No choosers are injected here, so real file dialogs open; a repeating timer records each
    // one's start folder and rejects it.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            started.append(dialog->directory().absolutePath());
            dialog->reject();
        }
    });
    // Repeating rather than single-shot because three dialogs open one after another.
    watcher.start(20);

    findControl<QAction>(form, u"N3"_qs)->trigger();  // "Открыть..."
    QCOMPARE(started, QStringList{tests});
    QVERIFY(!form.editor());

    findControl<QAction>(form, u"N2"_qs)->trigger();  // "Новый": its folder chooser comes first
    QCOMPARE(started, (QStringList{tests, tests}));
    QVERIFY(!form.editor());

    action(form, u"importQuestions"_qs)->trigger();  // the bank's chooser
    QCOMPARE(started, (QStringList{tests, tests, tests}));
    QVERIFY(!form.editor());
    QVERIFY(m_messages.isEmpty());
}

void TTcreatorformTest::newTestDialogShowsItsFolderAndCancels()
{
    const QString folder = m_dir.filePath(u"Модуль/Tests"_qs);
    QVERIFY(QDir().mkpath(folder));
    for (const int way : {0, 1, 2}) {  // "Отмена", Esc, then Enter
        QStringList created;
        // TDialog calls this callback with the path of each file it creates.
        TDialog dialog([&](const QString &path) { created.append(path); });
        dialog.setFolderChooser([&](QWidget *) { return folder; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QLabel *shown = dialog.findChild<QLabel *>(u"folderLabel"_qs);
        QVERIFY(shown->isVisible());
        // The label shows the folder with native separators.
        QVERIFY2(shown->text().contains(QDir::toNativeSeparators(folder)), qPrintable(shown->text()));
        dialog.Edit1->setText(u"Проценты"_qs);
        QPushButton *cancel = dialog.findChild<QPushButton *>(u"cancelButton"_qs);
        QCOMPARE(cancel->text(), u"Отмена"_qs);
        if (way == 0)
            cancel->click();
        else
            QTest::keyClick(dialog.Edit1, way == 1 ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(way == 2 ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(created, way == 2 ? QStringList{QDir(folder).filePath(u"Проценты.ini"_qs)} : QStringList());
        QCOMPARE(QFile::exists(QDir(folder).filePath(u"Проценты.ini"_qs)), way == 2);
    }
}

void TTcreatorformTest::refusedRemovalChangesNothing()
{
    TTcreatorform form;
    show(form);
    const QString path = write(oneQuestion(1, {{u"Зачёт"_qs, 1}}));
    open(form, path);
    const QByteArray before = bytesOf(path);
    press(form, TestKeys::question(1));
    findControl<QPushButton>(form, u"RzButton2"_qs)->click();
    // Removing the only question is refused, the file is untouched, and the mask stays that of a
    // question root.
    QCOMPARE(m_messages, QStringList{u"Тест должен содержать не менее 1 вопроса"_qs});
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(enabled(form), u"0110000"_qs);

    press(form, TestKeys::Levels, TestKeys::level(1));
    findControl<QPushButton>(form, u"RzButton4"_qs)->click();
    // Removing the only level is refused the same way.
    QCOMPARE(m_messages.constLast(), u"Тест должен содержать не менее 1 уровня оценки"_qs);
    QCOMPARE(bytesOf(path), before);
}

void TTcreatorformTest::brokenCountKeepsTheNodesBeforeIt()
{
    TTcreatorform form;
    show(form);
    // Question 2's variant count is made non-integer; the read error is reported and the tree
    // keeps what was read before it, without question 3.
    open(form, write(with(workedExample(), TestKeys::question(2), TestKeys::VariantCount, u"два"_qs)));
    QCOMPARE(m_messages, QStringList{u"'два' is not a valid integer value"_qs});
    QCOMPARE(roots(form), (QStringList{u"Общая информация"_qs, u"Уровни оценки"_qs, u"Вопрос 1"_qs, u"Вопрос 2"_qs}));
    QCOMPARE(node(form, TestKeys::question(2))->childCount(), 3);
    QVERIFY(!findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->isHidden());
}

void TTcreatorformTest::newTestFromTheEmptyState()
{
    TTcreatorform form;
    show(form);
    // New asks this chooser for its folder, so the template is written in the temporary directory.
    form.setFolderChooser([this](QWidget *) { return m_dir.path(); });
    form.setDialogRunner(typing(u"Дроби"_qs));
    findControl<QAction>(form, u"N2"_qs)->trigger();

    const QString path = m_dir.filePath(u"Дроби.ini"_qs);
    QCOMPARE(form.editor()->TestFileName(), path);
    // Counts and points are stored through ShiftChars; the expected bytes put its encoding of "1"
    // in each such key.
    const QByteArray one = ShiftChars("1", Shift::TestFile);
    // The exact template: Cp1251 with CRLF line ends, three sections, one level, one question with
    // one variant whose points are empty.
    QCOMPARE(bytesOf(path), Cp1251::encode(u"[Общая информация]\r\nНазвание=\r\nКол-во вопросов=%1\r\nВремя=%1\r\n"
                                           u"Макс. кол-во вар. ответов=%1\r\n[Уровни оценки]\r\nКоличество=%1\r\nУровень 1=\r\n"
                                           u"Баллы для уровня 1=%1\r\n[Вопрос 1]\r\nТекст=\r\nИллюстрация=\r\nМедиа-файл=\r\n"
                                           u"Кол-во вариантов=%1\r\nВариант 1=\r\nБаллы за вариант 1=\r\n"_qs.arg(QString::fromLatin1(one))));
    QCOMPARE(roots(form), (QStringList{u"Общая информация"_qs, u"Уровни оценки"_qs, u"Вопрос 1"_qs}));
    QCOMPARE(node(form, TestKeys::question(1))->childCount(), 5);
    QVERIFY(!findControl<QTreeWidget>(form, u"RzTreeView1"_qs)->isHidden() && !findControl<QPushButton>(form, u"RzButton6"_qs)->isHidden());
    QCOMPARE(enabled(form), u"0000000"_qs);

    press(form, TestKeys::Levels, TestKeys::levelPoints(1));
    // The field shows the stored, shifted value as plain "1".
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), u"1"_qs);
    press(form, TestKeys::question(1), TestKeys::variantPoints(1));
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), QString());
    press(form, TestKeys::General, TestKeys::Description);
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), QString());
    QVERIFY(m_messages.isEmpty());
}

void TTcreatorformTest::newTestDialogRefusals_data()
{
    QTest::addColumn<bool>("folderChosen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("created");
    // Rows: a cancelled folder chooser, names with path separators, empty names, an existing file
    // kept or replaced, and names already ending in .ini in either case.
    QTest::newRow("cancelled folder chooser: the dialog ends") << false << u"Тест"_qs << false << false << QStringList() << false;
    QTest::newRow("climbing name") << true << u"../Тест"_qs << false << false
                                   << QStringList{u"Имя файла не может содержать «/» и «\\»: тест создаётся в выбранной папке"_qs} << false;
    QTest::newRow("backslash") << true << u"a\\b"_qs << false << false
                               << QStringList{u"Имя файла не может содержать «/» и «\\»: тест создаётся в выбранной папке"_qs} << false;
    QTest::newRow("empty name") << true << QString() << false << false << QStringList{u"Введите имя файла теста"_qs} << false;
    QTest::newRow("existing file kept") << true << u"Тест"_qs << true << false
                                        << QStringList{u"Файл «Тест.ini» уже существует. Заменить его новым тестом?"_qs} << false;
    QTest::newRow("existing file replaced when agreed") << true << u"Тест"_qs << true << true
                                                        << QStringList{u"Файл «Тест.ini» уже существует. Заменить его новым тестом?"_qs} << true;
    QTest::newRow("a name ending in .ini keeps it") << true << u"Тест.ini"_qs << false << false << QStringList() << true;
    QTest::newRow("in capitals too") << true << u"Тест.INI"_qs << false << false << QStringList() << true;
    QTest::newRow("nothing before .ini") << true << u".ini"_qs << false << false << QStringList{u"Введите имя файла теста"_qs} << false;
}

// A refused name keeps the dialog open for another; nothing is written outside the folder.
void TTcreatorformTest::newTestDialogRefusals()
{
    QFETCH(bool, folderChosen);
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(bool, overwrite);
    QFETCH(QStringList, messages);
    QFETCH(bool, created);
    QTemporaryDir parent;
    const QString folder = parent.filePath(u"Tests"_qs);
    QVERIFY(QDir().mkpath(folder));
    // Mirrors the dialog's rule seen in the rows: .ini is added unless the name already ends with
    // it, ignoring case.
    const QString path = QDir(folder).filePath(name.endsWith(u".ini"_qs, Qt::CaseInsensitive) ? name : name + u".ini"_qs);
    if (existing)
        writeTestFileAtOnce(path, workedExample());
    const QByteArray before = bytesOf(path);
    // The answer given to the overwrite question.
    m_answer = overwrite;

    QStringList created_;
    TDialog dialog([&](const QString &newPath) { created_.append(newPath); });
    dialog.setFolderChooser([&](QWidget *) { return folderChosen ? folder : QString(); });
    dialog.show();
    if (!folderChosen) {
        // QTRY_VERIFY waits, since the dialog may close only once the event loop has run its
        // chooser.
        QTRY_VERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{u"Tests"_qs});
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(created_.isEmpty());
        return;
    }
    dialog.Edit1->setText(name);
    dialog.RzButton1->click();

    QCOMPARE(m_messages, messages);
    // After a refusal the dialog stays open for another name; it closes only when a file was
    // created.
    QCOMPARE(dialog.isVisible(), !created);
    QCOMPARE(created_, created ? QStringList{path} : QStringList());
    // Only Tests may exist in the parent, so a name that climbs out of the folder would show here.
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"Tests"_qs});
    if (created)
        QCOMPARE(ProfileFile(path).ReadSections().size(), 3);
    else
        QCOMPARE(bytesOf(path), before);
}

// The template could not be written: the message, then the creator on that path with the
// template's tree, whose reads and writes report their own errors.
void TTcreatorformTest::failedWriteStillSwitchesTheCreator()
{
    TTcreatorform form;
    show(form);
    // A folder that does not exist, so the template cannot be written.
    const QString folder = m_dir.filePath(u"нет такой папки"_qs);
    form.setFolderChooser([folder](QWidget *) { return folder; });
    form.setDialogRunner(typing(u"Тест"_qs));
    findControl<QAction>(form, u"N2"_qs)->trigger();
    QCOMPARE(m_messages, QStringList{u"Невозможно создать файл"_qs});
    // The creator still switches to the path, built by joining folder and file with '/'.
    QCOMPARE(form.editor()->TestFileName(), folder + u"/Тест.ini"_qs);
    QCOMPARE(roots(form), (QStringList{u"Общая информация"_qs, u"Уровни оценки"_qs, u"Вопрос 1"_qs}));

    applyValue(form, TestKeys::General, TestKeys::Title, u"Тест"_qs);
    // A later apply reports the write error for that path.
    QCOMPARE(m_messages.constLast(), u"Unable to write to %1/Тест.ini"_qs.arg(folder));
}

// From "Новый" to a graded result: the template filled in through the window, a level, a variant
// and a question added, then the test taken by the engine.
void TTcreatorformTest::teacherFillsInATestAndALearnerTakesIt()
{
    const QString folder = m_dir.filePath(u"Модуль/Tests"_qs);
    QVERIFY(QDir().mkpath(folder));
    TTcreatorform form;
    show(form);
    form.setFolderChooser([folder](QWidget *) { return folder; });
    form.setDialogRunner(typing(u"Умножение"_qs));
    findControl<QAction>(form, u"N2"_qs)->trigger();

    applyValue(form, TestKeys::General, TestKeys::Title, u"Умножение"_qs);
    applyValue(form, TestKeys::General, TestKeys::Description, u"Два вопроса"_qs);
    applyValue(form, TestKeys::General, TestKeys::TimeLimit, u"60"_qs);
    applyValue(form, TestKeys::Levels, TestKeys::level(1), u"Зачёт"_qs);
    press(form, TestKeys::Levels, TestKeys::level(1));
    // Adding at level 1 puts a new empty level first, so the next two applies fill the new level
    // while the earlier one moves to level 2.
    findControl<QPushButton>(form, u"RzButton3"_qs)->click();
    applyValue(form, TestKeys::Levels, TestKeys::level(1), u"Отлично"_qs);
    applyValue(form, TestKeys::Levels, TestKeys::levelPoints(1), u"2"_qs);

    applyValue(form, TestKeys::question(1), TestKeys::Text, u"2 x 3 = ?"_qs);
    applyValue(form, TestKeys::question(1), TestKeys::variant(1), u"6"_qs);
    applyValue(form, TestKeys::question(1), TestKeys::variantPoints(1), u"1"_qs);
    press(form, TestKeys::question(1), TestKeys::variant(1));
    // Adding at variant 1 inserts a new variant first; the variant given 1 point moves to place 2.
    findControl<QPushButton>(form, u"RzButton5"_qs)->click();
    applyValue(form, TestKeys::question(1), TestKeys::variant(1), u"5"_qs);
    applyValue(form, TestKeys::question(1), TestKeys::variantPoints(1), u"0"_qs);

    press(form, TestKeys::question(1));
    // The new question goes before question 1, so the first question written becomes question 2.
    findControl<QPushButton>(form, u"Addvopr"_qs)->click();
    applyValue(form, TestKeys::question(1), TestKeys::Text, u"3 x 3 = ?"_qs);
    applyValue(form, TestKeys::question(1), TestKeys::variant(1), u"9"_qs);
    QVERIFY(m_messages.isEmpty());

    const QString path = form.editor()->TestFileName();
    // The test built through the window passes the checker with no problems.
    QCOMPARE(TestChecker::check(path), QList<TestProblem>());

    SystemClock clock;
    SystemRandom random;  // question 1 comes first, and question 2 is the only one left
    TTestRun run(clock, random);
    QStringList recorded;
    run.setRecorder([&](const QString &title, const QString &text) { recorded << title << text; });
    // Open shows the description; the first Confirm moves on to question 1.
    run.Open(path);
    QCOMPARE(run.view().windowTitle, u"Test - Умножение"_qs);
    QCOMPARE(run.view().text, u"Два вопроса"_qs);
    QCOMPARE(run.variantMaximum(), 2);
    run.Confirm();
    QCOMPARE(run.view().text, u"Вопрос №1/2:\n3 x 3 = ?"_qs);
    run.Select(1);
    run.Confirm();
    QCOMPARE(run.view().text, u"Вопрос №2/2:\n2 x 3 = ?"_qs);
    // The variants appear in file order: the inserted one first, then the one that moved to place
    // 2.
    QCOMPARE(run.view().variants[0].text, u"5"_qs);
    QCOMPARE(run.view().variants[1].text, u"6"_qs);
    run.Select(2);
    run.Confirm();
    QCOMPARE(run.view().state, RunState::Finished);
    QCOMPARE(run.view().text, u"Результаты тестирования: Всего 2 балла Время 0 секунд Отлично"_qs);
    // The recorder is called once, with the test's title and the result text.
    QCOMPARE(recorded, (QStringList{u"Умножение"_qs, run.view().text}));
}

void TTcreatorformTest::fileMenuBringsQuestionsInAndOut()
{
    TTcreatorform form;
    show(form);
    QStringList texts;
    for (const QAction *entry : findControl<QMenuBar>(form, u"MainMenu1"_qs)->actions().first()->menu()->actions())
        texts.append(entry->isSeparator() ? u"-"_qs : entry->text());
    QCOMPARE(texts, (QStringList{u"Новый"_qs, u"Открыть..."_qs, u"-"_qs, u"Импорт вопросов…"_qs, u"Экспорт в GIFT…"_qs,
                                 u"Печать в PDF…"_qs, u"-"_qs, u"Выход"_qs}));
    // Only an open test can be taken out.
    QVERIFY(action(form, u"importQuestions"_qs)->isEnabled());
    QVERIFY(!action(form, u"exportGift"_qs)->isEnabled());
    QVERIFY(!action(form, u"printPdf"_qs)->isEnabled());
    open(form, write(workedExample()));
    QVERIFY(action(form, u"exportGift"_qs)->isEnabled());
    QVERIFY(action(form, u"printPdf"_qs)->isEnabled());
}

void TTcreatorformTest::importOpensTheTestAndReportsWhatWasLeftOut_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("name");  // typed in the new test dialog; empty: the one it suggests
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("skipped");

    // Each row gives the bank, the name typed (empty to keep the suggestion), the file expected,
    // the question count and the report texts.
    QTest::newRow("GIFT, the name suggested")
        << questionBankPath(u"geography.gift"_qs) << QString() << u"geography.ini"_qs << 12
        << u"В тест перенесено вопросов: 12, за полный ответ — 4 балла.\n"
           u"Пропущено вопросов: 8 (в тест переносятся только вопросы с выбором одного ответа):"_qs
        << geographySkipped();
    QTest::newRow("Aiken, a name typed")
        << questionBankPath(u"planets.txt"_qs) << u"Планеты"_qs << u"Планеты.ini"_qs << 3
        << u"В тест перенесено вопросов: 3, за полный ответ — 1 балл.\n"
           u"Пропущено вопросов: 3 (в тест переносятся только вопросы с выбором одного ответа):"_qs
        << planetsSkipped();
    // A bank written here in UTF-8 whose two questions can both be imported, so the report has
    // nothing left out.
    const QString whole = m_dir.filePath(u"Земля.gift"_qs);
    QFile file(whole);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"Земля круглая? {T}\n\nВода мокрая? {=да ~нет}\n"_qs.toUtf8());
    file.close();
    QTest::newRow("nothing left out") << whole << u"Вопросы о Земле"_qs << u"Вопросы о Земле.ini"_qs << 2
                                      << u"В тест перенесено вопросов: 2, за полный ответ — 1 балл.\nПропущенных вопросов нет."_qs
                                      << QStringList();
}

// From the bank to a test open in the tree that test check passes and a learner can take, the
// name asked for as for a new test and used as the title, and the report of what was left out.
void TTcreatorformTest::importOpensTheTestAndReportsWhatWasLeftOut()
{
    QFETCH(QString, bank);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(int, questions);
    QFETCH(QString, summary);
    QFETCH(QStringList, skipped);
    QTemporaryDir module;
    const QString tests = module.filePath(u"Tests"_qs);
    QVERIFY(QDir().mkpath(tests));
    TTcreatorform form(tests);
    show(form);
    // Another test is open first, so the switch to the imported test is observable.
    open(form, write(workedExample()));
    form.setBankChooser([&](QWidget *) { return bank; });
    form.setFolderChooser([&](QWidget *) { return tests; });
    ImportSeen seen;
    form.setDialogRunner(importing(seen, name));
    action(form, u"importQuestions"_qs)->trigger();

    const QString path = QDir(tests).filePath(file);
    // The dialog suggests the bank's file name without its suffixes.
    QCOMPARE(seen.suggestedName, QFileInfo(bank).completeBaseName());
    QCOMPARE(seen.reports, 1);
    // The summary begins with the path written, in native separators.
    QCOMPARE(seen.summary, u"Тест записан в файл %1.\n"_qs.arg(QDir::toNativeSeparators(path)) + summary);
    QCOMPARE(seen.skipped, skipped.join(u'\n'));
    QVERIFY(m_messages.isEmpty());

    QCOMPARE(form.editor()->TestFileName(), path);
    // Two fixed roots plus one per imported question.
    QCOMPARE(roots(form).size(), 2 + questions);
    QCOMPARE(roots(form).last(), TestKeys::question(questions));
    press(form, TestKeys::General, TestKeys::Title);
    // The title stored is the file's base name, whether suggested or typed.
    QCOMPARE(findControl<QLineEdit>(form, u"RzEdit1"_qs)->text(), QFileInfo(file).completeBaseName());
    QCOMPARE(TestChecker::check(path), QList<TestProblem>());
    // Tests holds only the imported file, so nothing else was written there.
    QCOMPARE(QDir(tests).entryList(QDir::Files), QStringList{file});
}

void TTcreatorformTest::importRefusedOrCancelledChangesNothing_data()
{
    QTest::addColumn<QString>("bank");    // empty: the file dialog cancelled
    QTest::addColumn<QString>("folder");  // in the module; empty: the folder dialog cancelled
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QStringList>("messages");  // "%1": the module

    const QString tests = u"Tests"_qs;
    QTest::newRow("no bank chosen") << QString() << tests << false << QStringList();
    QTest::newRow("nothing a test can hold")
        << questionBankPath(u"nothing_to_import.gift"_qs) << tests << false
        << QStringList{u"В файле nothing_to_import.gift нет вопросов, которые можно перенести в тест: нужен выбор одного ответа из вариантов.\n"
                       u"Строка 2: «Расскажите о своём городе.» — эссе\n"
                       u"Строка 4: «Столица Италии — _____.» — краткий ответ"_qs};
    QTest::newRow("bank gone") << questionBankPath(u"нет такого.gift"_qs) << tests << false
                               << QStringList{u"Cannot open file "_qs + questionBankPath(u"нет такого.gift"_qs)};
    QTest::newRow("no folder chosen") << questionBankPath(u"planets.txt"_qs) << QString() << false << QStringList();
    QTest::newRow("an existing test kept") << questionBankPath(u"planets.txt"_qs) << tests << true
                                           << QStringList{u"Файл «planets.ini» уже существует. Заменить его новым тестом?"_qs};
    QTest::newRow("a folder that is not there")
        << questionBankPath(u"planets.txt"_qs) << u"нет папки"_qs << false
        << QStringList{u"Не удалось записать файл %1/нет папки/planets.ini. Проверьте, что папка существует и в неё можно записывать."_qs};
}

// Nothing is written, no report is shown, and the test open before stays open.
void TTcreatorformTest::importRefusedOrCancelledChangesNothing()
{
    QFETCH(QString, bank);
    QFETCH(QString, folder);
    QFETCH(bool, existing);
    QFETCH(QStringList, messages);
    QTemporaryDir module;
    const QString tests = module.filePath(u"Tests"_qs);
    QVERIFY(QDir().mkpath(tests));
    const QString kept = QDir(tests).filePath(u"planets.ini"_qs);
    if (existing)
        writeTestFileAtOnce(kept, workedExample());
    const QByteArray before = bytesOf(kept);
    TTcreatorform form(tests);
    show(form);
    const QString opened = write(workedExample());
    open(form, opened);
    form.setBankChooser([&](QWidget *) { return bank; });
    // The folder is taken relative to the module; an empty row value stands for the folder dialog
    // being cancelled.
    form.setFolderChooser([&](QWidget *) { return folder.isEmpty() ? QString() : module.filePath(folder); });
    ImportSeen seen;
    form.setDialogRunner(importing(seen));
    action(form, u"importQuestions"_qs)->trigger();

    // Fills the module path into the rows' messages, which are only known once the temporary
    // module exists.
    for (QString &message : messages)
        message.replace(u"%1"_qs, module.path());
    QCOMPARE(m_messages, messages);
    QCOMPARE(seen.reports, 0);
    QCOMPARE(form.editor()->TestFileName(), opened);
    QCOMPARE(roots(form).size(), 5);
    QCOMPARE(QDir(module.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"Tests"_qs});
    QCOMPARE(QDir(tests).entryList(QDir::Files), existing ? QStringList{u"planets.ini"_qs} : QStringList());
    // A kept file must keep its bytes, and an absent one must stay absent.
    QCOMPARE(bytesOf(kept), before);
}

void TTcreatorformTest::copyOfTheOpenTest_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("chosen");   // in the test's folder; empty: the dialog cancelled
    QTest::addColumn<QString>("written");  // the file that must then hold the copy; empty: none
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("replace");     // the answer to "replace?"
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("GIFT, the extension added") << u"exportGift"_qs << u"копия"_qs << u"копия.gift"_qs << false << false
                                               << QStringList();
    QTest::newRow("GIFT, cancelled") << u"exportGift"_qs << QString() << QString() << false << false << QStringList();
    QTest::newRow("GIFT, an existing file kept")
        << u"exportGift"_qs << u"копия.gift"_qs << QString() << true << false << QStringList{u"Файл «%1/копия.gift» уже существует. Заменить его?"_qs};
    QTest::newRow("GIFT, an existing file replaced")
        << u"exportGift"_qs << u"копия.gift"_qs << u"копия.gift"_qs << true << true << QStringList{u"Файл «%1/копия.gift» уже существует. Заменить его?"_qs};
    QTest::newRow("GIFT, a folder that is not there")
        << u"exportGift"_qs << u"нет папки/копия.gift"_qs << QString() << false << false
        << QStringList{u"Не удалось записать файл %1/нет папки/копия.gift. Проверьте, что папка существует и в неё можно записывать."_qs};
    QTest::newRow("PDF, the extension added") << u"printPdf"_qs << u"лист"_qs << u"лист.pdf"_qs << false << false
                                              << QStringList();
    QTest::newRow("PDF, an existing file kept")
        << u"printPdf"_qs << u"лист.PDF"_qs << QString() << true << false << QStringList{u"Файл «%1/лист.PDF» уже существует. Заменить его?"_qs};
    QTest::newRow("PDF, a folder that is not there")
        << u"printPdf"_qs << u"нет папки/лист.pdf"_qs << QString() << false << false
        << QStringList{u"Не удалось записать файл %1/нет папки/лист.pdf. Проверьте, что папка существует и в неё можно записывать."_qs};
}

// The file dialog starts at the test's name beside it; what it gives is written, or a message says
// why not.
void TTcreatorformTest::copyOfTheOpenTest()
{
    QFETCH(QString, command);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, existing);
    QFETCH(bool, replace);
    QFETCH(QStringList, messages);
    QTemporaryDir folder;
    const QString test = folder.filePath(u"Дроби.ini"_qs);
    // Question 1's picture is cleared so the PDF rows raise no message about it beyond what each
    // row expects.
    writeTestFileAtOnce(test, with(workedExample(), TestKeys::question(1), TestKeys::Picture, QString()));
    const QString suffix = command == u"exportGift" ? u".gift"_qs : u".pdf"_qs;
    // The chosen name is taken relative to the test's folder; empty stands for the cancelled save
    // dialog.
    const QString target = chosen.isEmpty() ? QString() : folder.filePath(chosen);
    // An existing target holds "before", so a refused overwrite can be told from a written copy.
    if (existing) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("before");
    }
    m_answer = replace;
    TTcreatorform form;
    show(form);
    open(form, test);
    QStringList offered;
    form.setSaveChooser([&](QWidget *, const QString &suggested, const QString &filter) {
        offered << suggested << filter;
        return target;
    });
    action(form, command)->trigger();

    // The save dialog is offered the test's own name with the command's suffix, beside it in its
    // folder.
    QCOMPARE(offered.value(0), folder.filePath(u"Дроби"_qs + suffix));
    QVERIFY2(offered.value(1).contains(u'*' + suffix), qPrintable(offered.value(1)));
    for (QString &message : messages)
        message = message.arg(folder.path());
    QCOMPARE(m_messages, messages);
    // The folder must hold the test, plus either the copy written or the untouched existing file.
    QStringList files{u"Дроби.ini"_qs};
    if (!written.isEmpty())
        files.append(written);
    else if (existing)
        files.append(chosen);
    files.sort();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), files);
    if (!written.isEmpty()) {
        const QByteArray bytes = bytesOf(folder.filePath(written));
        // A PDF starts with the %PDF signature; the GIFT copy starts with a comment holding the
        // test's title.
        QVERIFY(bytes.startsWith(suffix == u".pdf" ? "%PDF" : "// Сложение дробей"));
    } else if (existing) {
        QCOMPARE(bytesOf(target), QByteArray("before"));
    }
}

void TTcreatorformTest::copyOfADamagedTestIsRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::newRow("GIFT") << u"exportGift"_qs << u"копия.gift"_qs;
    QTest::newRow("PDF") << u"printPdf"_qs << u"лист.pdf"_qs;
}

void TTcreatorformTest::copyOfADamagedTestIsRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    TTcreatorform form;
    show(form);
    open(form, write(with(workedExample(), TestKeys::question(2), TestKeys::VariantCount, u"два"_qs)));
    const QString target = m_dir.filePath(name);
    copyTo(form, command, target);
    // The first message comes from reading the tree, the second from the copy refused with the
    // same error.
    QCOMPARE(m_messages, (QStringList{u"'два' is not a valid integer value"_qs,  // as the tree was read
                                      u"Файл %1 не записан: тест не прочитан.\n'два' is not a valid integer value"_qs.arg(target)}));
    QVERIFY(!QFile::exists(target));
}

void TTcreatorformTest::giftCopyImportsToTheSameQuestions()
{
    TTcreatorform form;
    show(form);
    const QString test = write(workedExample());
    open(form, test);
    const QString gift = m_dir.filePath(u"обмен.gift"_qs);
    copyTo(form, u"exportGift"_qs, gift);
    QVERIFY(m_messages.isEmpty());

    QuestionImport::Options options;
    options.replace = true;
    QuestionImport::importFile(gift, m_dir.filePath(u"обмен.ini"_qs), options);
    // The questions read from the original are the expected result of importing the GIFT copy.
    QList<TestContent::Question> expected = TestContent::read(test).questions;
    for (TestContent::Question &question : expected)
        question.picture = question.media = QString();  // GIFT names them in comments only
    QCOMPARE(TestContent::read(m_dir.filePath(u"обмен.ini"_qs)).questions, expected);
}

// A picture that cannot be printed is named, and the PDF is written all the same.
void TTcreatorformTest::pdfCopyShowsTheQuestionsAndTheKey()
{
    TTcreatorform form;
    show(form);
    const QString test = write(workedExample());
    open(form, test);
    const QString pdf = m_dir.filePath(u"лист.pdf"_qs);
    copyTo(form, u"printPdf"_qs, pdf);
    // Exactly one message, about the picture; the PDF is written anyway.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(u"Файл %1 записан, но не всё в нём напечатано:\n"
                                           u"Вопрос 1: рисунок «круг.jpg» не напечатан: "_qs.arg(pdf)),
             qPrintable(m_messages.first()));

    const int pages = pdfPageCount(pdf);
    QVERIFY(pages >= 2);
    // Every page but the last is the learner's sheet; the last page is the answer key with the
    // maximum score.
    const QString learner = pdfPagesText(pdf, 1, pages - 1).simplified();
    QVERIFY2(learner.contains(u"Сложение дробей"_qs), qPrintable(learner));
    QVERIFY2(learner.contains(u"2. Какая дробь больше? А) 2/3 Б) 3/5"_qs), qPrintable(learner));
    const QString key = pdfPagesText(pdf, pages, pages).simplified();
    QVERIFY2(key.contains(u"Ответы"_qs) && key.contains(u"Наибольший результат: 3 балла."_qs), qPrintable(key));
}

QTEST_MAIN(TTcreatorformTest)
#include "tst_ttcreatorform.moc"
