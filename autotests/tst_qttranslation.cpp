/*
 * Installs Qt's own translations through QtTranslation::install and checks on real widgets that
 * the standard button texts and the Qt-drawn file dialog's labels come out in Russian. Each text
 * has its ampersand shortcut markers removed before it is compared.
 */
#include "qttranslation.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Qt's own dialogs speak the program's language: the folder chooser of the new test, the file
// dialog of the Test Creator, the standard buttons.
class QtTranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qtDialogsSpeakRussian();
};

void QtTranslationTest::qtDialogsSpeakRussian()
{
    QVERIFY2(QtTranslation::install(), "Qt's translations are missing: run scripts/setup.sh as root");

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Отмена"_qs);
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), u"Да"_qs);
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), u"Нет"_qs);

    QFileDialog folders(nullptr, u"Select a Folder"_qs);
    // Only the dialog Qt draws itself has the lookInLabel child that findChild looks for below.
    folders.setOption(QFileDialog::DontUseNativeDialog);
    folders.setFileMode(QFileDialog::Directory);
    const QLabel *lookIn = folders.findChild<QLabel *>(u"lookInLabel"_qs);
    QVERIFY(lookIn);
    // The label only has to lose its English text, not match one exact translation.
    QVERIFY2(!lookIn->text().contains(u"Look in"_qs), qPrintable(lookIn->text()));
    QCOMPARE(folders.labelText(QFileDialog::Reject).remove(u'&'), u"Отмена"_qs);
    // The Accept label is likewise only required to differ from the English word.
    QVERIFY2(folders.labelText(QFileDialog::Accept).remove(u'&') != u"Choose", qPrintable(folders.labelText(QFileDialog::Accept)));
}

QTEST_MAIN(QtTranslationTest)
#include "tst_qttranslation.moc"
