/*
 * Tests how Settings reads its profile, found as Settings.ini directly in the application folder
 * it is given. The tests cover the first-run flag, and how the aphorism and help paths are turned
 * into paths under that folder. They also check that a missing file is created on the first write,
 * and that Installation::folder prefers the ORBIKAN_HOME environment variable over the
 * executable's folder.
 */
#include "installation.h"
#include "settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class SettingsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The trailing slash matters: the expected paths are built as appDir() plus a relative path.
    QString appDir() const { return m_dir.path() + u'/'; }
    void writeSettings(const QByteArray &bytes)
    {
        // Truncate makes each row start from only the bytes it gives.
        QFile file(Settings::filePath(appDir()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void firstRun_data();
    void firstRun();
    void missingFileComesIntoBeing();
    void paths_data();
    void paths();
    void installationFolder();
};

void SettingsTest::firstRun_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("zero") << QByteArray("[Main]\r\nfirstrun=0\r\n") << false;
    // Any nonzero integer counts as true; a value that is not an integer falls back to the
    // default, true.
    QTest::newRow("two counts as true") << QByteArray("[Main]\r\nfirstrun=2\r\n") << true;
    QTest::newRow("no integer: default") << QByteArray("[Main]\r\nfirstrun=no\r\n") << true;
    // Section and key names are matched whatever their case.
    QTest::newRow("capitals") << QByteArray("[MAIN]\r\nFIRSTRUN=0\r\n") << false;
    QTest::newRow("missing key") << QByteArray("[Main]\r\n") << true;
}

void SettingsTest::firstRun()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, firstRun);
    writeSettings(file);
    QCOMPARE(Settings(appDir()).firstRun(), firstRun);
}

void SettingsTest::missingFileComesIntoBeing()
{
    QFile::remove(Settings::filePath(appDir()));
    Settings settings(appDir());
    QVERIFY(settings.firstRun());
    // setFirstRun writes the file, so a fresh Settings for the same folder reads false.
    settings.setFirstRun(false);
    QVERIFY(!Settings(appDir()).firstRun());
    QCOMPARE(Settings::filePath(appDir()), m_dir.path() + u"/Settings.ini"_qs);
}

void SettingsTest::paths_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("aphorisms");
    QTest::addColumn<QString>("help");
    // Backslashes become forward slashes, and the lower-case section name [main] is still read.
    QTest::newRow("relative with backslash") << QByteArray("[main]\r\napath=Data\\afors.txt\r\nHelp=Help\\index.html\r\n")
                                             << u"Data/afors.txt"_qs << u"Help/index.html"_qs;
    // A leading backslash is dropped instead of making the path absolute.
    QTest::newRow("leading backslash") << QByteArray("[Main]\r\napath=\\afors.txt\r\n") << u"afors.txt"_qs << QString();
    // With no file, each missing key yields the application folder itself.
    QTest::newRow("missing keys name the folder") << QByteArray() << QString() << QString();
}

void SettingsTest::paths()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, aphorisms);
    QFETCH(QString, help);
    writeSettings(file);
    const Settings settings(appDir());
    QCOMPARE(settings.aphorismsPath(), appDir() + aphorisms);
    QCOMPARE(settings.helpPath(), appDir() + help);
}

void SettingsTest::installationFolder()
{
    // The variable is unset after the first compare, so the second compare checks the fallback to
    // the executable's folder, also with a trailing slash.
    qputenv("ORBIKAN_HOME", m_dir.path().toUtf8());
    QCOMPARE(Installation::folder(), appDir());
    qunsetenv("ORBIKAN_HOME");
    QCOMPARE(Installation::folder(), QCoreApplication::applicationDirPath() + u'/');
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
