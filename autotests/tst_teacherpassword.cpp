/*
 * Checks TeacherPassword, which keeps the teacher's password as an argon2id hash under the
 * TeacherPassword key of the Main section in Settings.ini of the given folder, and the two dialogs
 * built on it. init() deletes the settings file and records every message text passed through
 * Messages into m_messages, so tests compare exactly what would have been told; cleanup() removes
 * that observer. confirmAnswering() answers the modal password dialog from a timer, since
 * TeacherPasswordDialog::confirm() returns only once the dialog closes. The change tests cover
 * each refusal and that a refused change keeps the old password.
 */
#include "apperror.h"
#include "messages.h"
#include "profilefile.h"
#include "teacherpassword.h"
#include "teacherpasswordchangedialog.h"
#include "teacherpassworddialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TeacherPasswordTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QStringList m_messages;

    // Ends in a slash, the form in which TeacherPassword and the dialogs are given the folder.
    QString appDir() const { return m_dir.path() + u'/'; }
    QString settingsPath() const { return m_dir.filePath(u"Settings.ini"_qs); }
    void writeSettings(const QByteArray &bytes);
    // Answers the password dialog with each of `answers` in turn (an empty optional presses
    // Cancel) and gives what confirm() returned.
    bool confirmAnswering(const QList<std::optional<QString>> &answers, int *asked);

private Q_SLOTS:
    void init();
    void cleanup();
    void noneSet_data();
    void noneSet();
    void setAndVerify();
    void setKeepsTheOtherSettings();
    void emptyPasswordRefused();
    void unwritableSettingsReported();
    void confirmWithoutPasswordAsksNothing();
    void confirmAsksUntilRight();
    void confirmCancelled();
    void change_data();
    void change();
    void changeThroughTheDialog();
};

void TeacherPasswordTest::writeSettings(const QByteArray &bytes)
{
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

bool TeacherPasswordTest::confirmAnswering(const QList<std::optional<QString>> &answers, int *asked)
{
    *asked = 0;
    // Fires every 10 ms inside the dialog's own event loop, since confirm() blocks and nothing
    // after it runs while a dialog is open.
    QTimer answering;
    connect(&answering, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TeacherPasswordDialog *>(QApplication::activeModalWidget());
        // Ticks with no password dialog active, or after every answer is used, do nothing, so a
        // dialog that never opens leaves *asked at 0.
        if (!dialog || *asked >= answers.size())
            return;
        const std::optional<QString> answer = answers.at((*asked)++);
        if (!answer) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"cancelButton"_qs), Qt::LeftButton);
            return;
        }
        dialog->findChild<QLineEdit *>(u"teacherPassword"_qs)->setText(*answer);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"okButton"_qs), Qt::LeftButton);
    });
    answering.start(10);
    // The timer is local and stops when this function returns, after confirm() has given its
    // result.
    return TeacherPasswordDialog::confirm(appDir());
}

void TeacherPasswordTest::init()
{
    QFile::remove(settingsPath());
    m_messages.clear();
    // Each message text reaches the observer in the order it is sent and is appended in that
    // order.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void TeacherPasswordTest::cleanup()
{
    // An empty function removes the observer so m_messages is not written after the test ends.
    Messages::setObserver({});
}

void TeacherPasswordTest::noneSet_data()
{
    QTest::addColumn<QByteArray>("settings");  // empty: no file
    QTest::newRow("no settings file") << QByteArray();
    QTest::newRow("no key") << QByteArray("[Main]\r\nfirstrun=0\r\n");
    // A key with no value counts as no password, the same as a missing key or a missing file.
    QTest::newRow("empty value") << QByteArray("[Main]\r\nTeacherPassword=\r\n");
}

void TeacherPasswordTest::noneSet()
{
    QFETCH(QByteArray, settings);
    // init() has already removed the file, so the empty row runs with no settings file at all.
    if (!settings.isEmpty())
        writeSettings(settings);
    const TeacherPassword password(appDir());
    QVERIFY(!password.isSet());
    // Even an empty answer is rejected when no password is set.
    QVERIFY(!password.verify(QString()));
    QVERIFY(!password.verify(u"что угодно"_qs));
}

void TeacherPasswordTest::setAndVerify()
{
    TeacherPassword password(appDir());
    password.set(u"Учитель-1"_qs);
    QVERIFY(password.isSet());
    QVERIFY(password.verify(u"Учитель-1"_qs));
    // Only the first letter's case differs, so verification is case-sensitive.
    QVERIFY(!password.verify(u"учитель-1"_qs));
    QVERIFY(!password.verify(QString()));
    // Stored as a salted hash, never as the password itself.
    const QByteArray stored = ProfileFile(settingsPath()).ReadString("Main", "TeacherPassword", {});
    // Besides the hash format prefix, the next check makes sure the UTF-8 text of the password's
    // word does not appear in the stored value.
    QVERIFY2(stored.startsWith("$argon2id$"), stored.constData());
    QVERIFY(!stored.contains(u"Учитель"_qs.toUtf8()));
    // Another program of the installation sees it too.
    QVERIFY(TeacherPassword(appDir()).verify(u"Учитель-1"_qs));
    // Setting again replaces the hash, so the old password stops verifying.
    password.set(u"другой"_qs);
    QVERIFY(!password.verify(u"Учитель-1"_qs));
    QVERIFY(password.verify(u"другой"_qs));
}

void TeacherPasswordTest::setKeepsTheOtherSettings()
{
    // An upper-case section, CRLF lines and a backslash in a value, to see that set() leaves
    // existing content as it was.
    writeSettings("[MAIN]\r\nfirstrun=0\r\napath=afors.txt\r\nHelp=Help\\index.html\r\n");
    TeacherPassword(appDir()).set(u"тайна"_qs);
    const ProfileFile settings(settingsPath());
    // The section keeps its written case, MAIN, and no second Main section is added.
    QCOMPARE(settings.ReadSections(), QList<QByteArray>{"MAIN"});
    // Section lookup ignores case, and the new key comes after the existing ones, which keep their
    // order.
    QCOMPARE(settings.ReadSection("Main"), (QList<QByteArray>{"firstrun", "apath", "Help", "TeacherPassword"}));
    QCOMPARE(settings.ReadString("main", "apath", {}), QByteArray("afors.txt"));
}

void TeacherPasswordTest::emptyPasswordRefused()
{
    // The empty password is refused before anything is written, so no settings file appears.
    QVERIFY_THROWS_EXCEPTION(AppError, TeacherPassword(appDir()).set(QString()));
    QVERIFY(!QFile::exists(settingsPath()));
}

void TeacherPasswordTest::unwritableSettingsReported()
{
    QTemporaryDir other;
    QVERIFY(QDir().mkpath(other.filePath(u"Settings.ini"_qs)));  // a folder where the file should be
    try {
        TeacherPassword(other.path() + u'/').set(u"тайна"_qs);
        QFAIL("no error for settings that cannot be written");
    } catch (const AppError &error) {
        // Only the start of the message is fixed.
        QVERIFY2(error.message().startsWith(u"Unable to write to "_qs), qPrintable(error.message()));
    }
}

void TeacherPasswordTest::confirmWithoutPasswordAsksNothing()
{
    int asked = 0;
    // With no password stored, confirm() succeeds without opening the dialog, so the prepared
    // answer is never used.
    QVERIFY(confirmAnswering({u"x"_qs}, &asked));
    QCOMPARE(asked, 0);
    QCOMPARE(m_messages, QStringList());
}

void TeacherPasswordTest::confirmAsksUntilRight()
{
    TeacherPassword(appDir()).set(u"тайна"_qs);
    int asked = 0;
    // Two wrong answers, a case change and an empty one, each bring one wrong-password message and
    // a new dialog; the third is right, so three dialogs were answered.
    QVERIFY(confirmAnswering({u"ТАЙНА"_qs, QString(), u"тайна"_qs}, &asked));
    QCOMPARE(asked, 3);
    QCOMPARE(m_messages, (QStringList{u"Неверный пароль"_qs, u"Неверный пароль"_qs}));
}

void TeacherPasswordTest::confirmCancelled()
{
    TeacherPassword(appDir()).set(u"тайна"_qs);
    int asked = 0;
    // The wrong answer is told once; Cancel on the second dialog makes confirm() return false with
    // no further message.
    QVERIFY(!confirmAnswering({u"не та"_qs, std::nullopt}, &asked));
    QCOMPARE(asked, 2);
    QCOMPARE(m_messages, QStringList{u"Неверный пароль"_qs});
}

void TeacherPasswordTest::change_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    // An empty refusal means the change should succeed.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("changed") << u"тайна"_qs << u"новая"_qs << u"новая"_qs << QString();
    QTest::newRow("wrong password now") << u"ТАЙНА"_qs << u"новая"_qs << u"новая"_qs << u"Неверный пароль"_qs;
    // One trailing space in the repetition is enough to count as typed differently.
    QTest::newRow("typed differently") << u"тайна"_qs << u"новая"_qs << u"новая "_qs << u"Новый пароль введён по-разному"_qs;
    // The current password is right, but the new one is empty.
    QTest::newRow("empty") << u"тайна"_qs << QString() << QString() << u"Пароль учителя не может быть пустым"_qs;
}

void TeacherPasswordTest::change()
{
    QFETCH(QString, current);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, refusal);
    TeacherPassword stored(appDir());
    // Every row starts from the same password so both the old and the new can be checked
    // afterwards.
    stored.set(u"тайна"_qs);
    QString message;
    try {
        stored.change(current, password, repeated);
    } catch (const AppError &error) {
        message = error.message();
    }
    QCOMPARE(message, refusal);
    // A refused change must leave the old password working and the new one not; a successful
    // change the reverse.
    QCOMPARE(stored.verify(u"тайна"_qs), !refusal.isEmpty());
    QCOMPARE(stored.verify(u"новая"_qs), refusal.isEmpty());
}

// A wrong password now is told and asked again; the right one changes it.
void TeacherPasswordTest::changeThroughTheDialog()
{
    TeacherPassword(appDir()).set(u"тайна"_qs);
    // Shown rather than run with exec(), so the clicks below run straight away without blocking.
    TeacherPasswordChangeDialog dialog(appDir());
    const auto answer = [&](const QString &current) {
        dialog.findChild<QLineEdit *>(u"currentPassword"_qs)->setText(current);
        dialog.findChild<QLineEdit *>(u"newPassword"_qs)->setText(u"новая"_qs);
        dialog.findChild<QLineEdit *>(u"repeatedPassword"_qs)->setText(u"новая"_qs);
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"okButton"_qs), Qt::LeftButton);
    };
    dialog.show();
    answer(u"не та"_qs);
    // A wrong current password keeps the dialog open and clears the new password field for another
    // try.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QLineEdit *>(u"newPassword"_qs)->text().isEmpty());
    answer(u"тайна"_qs);
    // The second click, with the right password, accepts the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_messages, (QStringList{u"Неверный пароль"_qs, u"Пароль учителя изменён"_qs}));
    // A fresh object reads the changed hash back from the file.
    QVERIFY(TeacherPassword(appDir()).verify(u"новая"_qs));
}

// QTEST_MAIN creates the application object the dialogs need.
QTEST_MAIN(TeacherPasswordTest)
#include "tst_teacherpassword.moc"
