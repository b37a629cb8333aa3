/*
 * Installs the build into a temporary staging folder with cmake --install and DESTDIR, then checks
 * the staged result. It covers the installation folder's exact contents and executables, an empty
 * Users folder open to everyone, the settings, the help guide, the desktop entry, the AppStream
 * metadata and the icon. initTestCase must run first: it sets m_home and m_datadir by appending
 * the build-time prefix macros to the stage path, and every later test reads them. Checks that
 * need an external validator or Qt's SVG image plugin are skipped when those are absent.
 */
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty string, which then fails the callers' checks.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The value of a key of a desktop entry's group, as the desktop reads it.
QString desktopValue(const QString &entry, const QString &group, const QString &key)
{
    QString current;
    // Each "[...]" line sets the current group: in "[Desktop Entry]" the "]" is at index 14, so
    // mid(1, 13) gives "Desktop Entry". The first "key=" line in the wanted group wins, and a
    // localized key such as "Name[ru]=" does not match "Name".
    for (const QString &line : entry.split(u'\n')) {
        if (line.startsWith(u'['))
            current = line.mid(1, line.indexOf(u']') - 1);
        else if (current == group && line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    // Empty when the group or key is missing.
    return {};
}

}

// What cmake --install lays out, installed into a staging folder (DESTDIR): the installation
// folder the programs run from, the desktop's files, and what the desktop's validators say of them.
class PackagingTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_stage;
    QString m_home;     // the installation folder inside the stage
    QString m_datadir;  // the desktop's data folder inside the stage

    QString desktopEntryPath() const
    {
        const QDir applications(m_datadir + u"/applications"_qs);
        // The first entry in name order is used; value(0) is an empty name when no entry exists,
        // so the path then names no file.
        return applications.filePath(applications.entryList({u"*.desktop"_qs}).value(0));
    }
    QString metadataPath() const
    {
        const QDir metainfo(m_datadir + u"/metainfo"_qs);
        return metainfo.filePath(metainfo.entryList({u"*.metainfo.xml"_qs}).value(0));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DESTDIR"_qs, m_stage.path());
        install.setProcessEnvironment(environment);
        install.start(QStringLiteral(CMAKE_COMMAND_PATH), {u"--install"_qs, QStringLiteral(ORBIKAN_BUILD_DIR)});
        // Two minutes for the whole installation; the error output becomes the failure message.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAllStandardError().constData());
        m_home = m_stage.path() + QStringLiteral(ORBIKAN_INSTALL_PREFIX);
        m_datadir = m_stage.path() + QStringLiteral(ORBIKAN_DESKTOP_DATADIR);
    }

    void installationFolderHoldsTheProgramsAndTheirData()
    {
        const QDir home(m_home);
        // QDir::Name without IgnoreCase sorts case-sensitively, so the capitalised names come
        // first in the expected list.
        QCOMPARE(home.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{u"Fonts"_qs, u"Help"_qs, u"Modules"_qs, u"ORBIKAN"_qs, u"Settings.ini"_qs, u"Users"_qs,
                              u"afors.txt"_qs, u"orbikan-tool"_qs, u"stat"_qs}));
        for (const QString &program : {u"ORBIKAN"_qs, u"stat"_qs, u"orbikan-tool"_qs})
            QVERIFY2(QFileInfo(home.filePath(program)).isExecutable(), qPrintable(program));
        QVERIFY(QFileInfo::exists(home.filePath(u"Fonts/DIGIFACE.ttf"_qs)));
        QVERIFY(QFileInfo::exists(home.filePath(u"Modules/Пример/Info.txt"_qs)));
        // At least one .ini file must be in the sample module's Tests folder.
        QVERIFY(!QDir(home.filePath(u"Modules/Пример/Tests"_qs)).entryList({u"*.ini"_qs}).isEmpty());
    }

    void usersFolderIsEmptyAndOpenToEveryLearner()
    {
        const QFileInfo users(m_home + u"/Users"_qs);
        QVERIFY(users.isDir());
        QVERIFY(QDir(users.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // Every "other" bit (read, write and execute) must be set; the mask ignores the rest.
        const auto everyone = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(users.permissions() & everyone, everyone);
    }

    // The settings as the program reads them: no first run to record, and both files they name are there.
    void settingsNameTheInstalledFiles()
    {
        // Settings is given the installation folder with a trailing slash.
        const Settings settings(m_home + u'/');
        QVERIFY(!settings.firstRun());
        QVERIFY2(QFileInfo(settings.helpPath()).isFile(), qPrintable(settings.helpPath()));
        QVERIFY2(QFileInfo(settings.aphorismsPath()).isFile(), qPrintable(settings.aphorismsPath()));
    }

    // Every file the guide links to is installed, every picture beside it is shown in it, and
    // each one opens.
    void guideLinksAndPicturesResolve()
    {
        const QDir help(m_home + u"/Help"_qs);
        const QString text = readText(help.filePath(u"index.html"_qs));
        QVERIFY(text.contains(u"<html lang=\"ru\">"_qs));
        // Captures src and href values that contain neither "#" nor ":", so anchors and addresses
        // with a scheme are left out and only local files are checked.
        const QRegularExpression link(u"(?:src|href)=\"([^\"#:]+)\""_qs);
        QStringList linked;
        for (const QRegularExpressionMatch &match : link.globalMatch(text)) {
            QVERIFY2(QFileInfo::exists(help.filePath(match.captured(1))), qPrintable(match.captured(1)));
            // cleanPath turns a form such as ./images/a.png into images/a.png, so the comparison
            // below matches.
            linked.append(QDir::cleanPath(match.captured(1)));
        }
        const QStringList pictures = QDir(help.filePath(u"images"_qs)).entryList(QDir::Files);
        QVERIFY(!pictures.isEmpty());
        for (const QString &picture : pictures) {
            // Each file in images must be linked from the guide and must load as an image.
            QVERIFY2(linked.contains(u"images/"_qs + picture), qPrintable(picture));
            QVERIFY2(!QImage(help.filePath(u"images/"_qs + picture)).isNull(), qPrintable(picture));
        }
    }

    void desktopEntryStartsTheInstalledProgram()
    {
        const QString entry = readText(desktopEntryPath());
        QVERIFY2(!entry.isEmpty(), qPrintable(desktopEntryPath()));
        // Exec is compared with the exact installed path, without arguments; the statistics action
        // starts stat.
        QCOMPARE(desktopValue(entry, u"Desktop Entry"_qs, u"Exec"_qs), QStringLiteral(ORBIKAN_INSTALL_PREFIX "/ORBIKAN"));
        QCOMPARE(desktopValue(entry, u"Desktop Action statistics"_qs, u"Exec"_qs),
                 QStringLiteral(ORBIKAN_INSTALL_PREFIX "/stat"));
        const QString icon = desktopValue(entry, u"Desktop Entry"_qs, u"Icon"_qs);
        // The Icon key names an SVG in the hicolor scalable apps folder, without its extension.
        QVERIFY(QFileInfo::exists(m_datadir + u"/icons/hicolor/scalable/apps/"_qs + icon + u".svg"_qs));
    }

    void metadataLaunchesTheDesktopEntry()
    {
        const QString metadata = readText(metadataPath());
        const QString desktopId = QFileInfo(desktopEntryPath()).fileName();
        QVERIFY(metadata.contains(u"<launchable type=\"desktop-id\">"_qs + desktopId + u"</launchable>"_qs));
        // The AppStream id is the desktop file name minus its 8-character .desktop suffix.
        QVERIFY(metadata.contains(u"<id>"_qs + desktopId.chopped(int(qstrlen(".desktop"))) + u"</id>"_qs));
    }

    void iconDrawsAtTheSizesOfAMenu_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("menu") << 16;
        QTest::newRow("launcher") << 64;
        QTest::newRow("software centre") << 256;
    }

    void iconDrawsAtTheSizesOfAMenu()
    {
        QFETCH(int, size);
        if (!QImageReader::supportedImageFormats().contains("svg"))
            QSKIP("Qt's SVG image plugin (libqt6svg6) is not installed");
        QImageReader reader(m_datadir + u"/icons/hicolor/scalable/apps/orbikan.svg"_qs);
        reader.setScaledSize(QSize(size, size));
        const QImage icon = reader.read();
        QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
        // An opaque centre and a transparent corner show the icon drew at this size without a
        // solid background.
        QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) == 255);
        QVERIFY(qAlpha(icon.pixel(0, 0)) == 0);
    }

    void validatorsAcceptTheDesktopFiles_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop entry") << u"desktop-file-validate"_qs << QStringList() << u"entry"_qs;
        QTest::newRow("AppStream metadata") << u"appstreamcli"_qs << QStringList{u"validate"_qs, u"--no-net"_qs}
                                            << u"metadata"_qs;
    }

    void validatorsAcceptTheDesktopFiles()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const QString program = QStandardPaths::findExecutable(validator);
        if (program.isEmpty())
            QSKIP(qPrintable(validator + u" is not installed"_qs));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The file path goes after the validator's own arguments; merged channels put output from
        // either stream into readAll.
        process.start(program, arguments << (file == u"entry" ? desktopEntryPath() : metadataPath()));
        QVERIFY(process.waitForFinished(60000));
        const QByteArray said = process.readAll();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, said.constData());
        // desktop-file-validate exits with 0 on warnings; only silence is a pass.
        if (validator == u"desktop-file-validate")
            QVERIFY2(said.trimmed().isEmpty(), said.constData());
    }
};

QTEST_MAIN(PackagingTest)
#include "tst_packaging.moc"
