/*
 * Renders each command and list icon at its shown size and checks five things. With no icon theme,
 * each icon is a real picture. The icons within a set all differ. A theme icon with the matching
 * name replaces the drawing, while a theme lacking that name leaves the drawing as it was. An
 * index outside the set gives a null icon. init clears every theme and fallback path before each
 * test, and useThemeWith builds a one-icon theme in a temporary folder when a test needs one.
 */
#include "catalogueicons.h"
#include "commandicons.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor themeColour(255, 0, 255);

// One icon set: its lookup function, how many indices from 0 are valid, and the pixel size it is
// rendered at.
struct IconSet
{
    QIcon (*icon)(int index);
    int count;
    int shownSize;  // the bar's buttons and menus, or the lists
};

IconSet iconSet(const QString &name)
{
    // Any name other than "command" selects the list icons: 9 command icons at 24 pixels, or 4
    // list icons at 16.
    return name == u"command" ? IconSet{CommandIcons::icon, 9, 24} : IconSet{CatalogueIcons::icon, 4, 16};
}

QImage shown(const IconSet &set, int index)
{
    // Converting to ARGB32 gives pixel reads and the raw bytes compared later one layout, whatever
    // format the icon engine returns.
    return set.icon(index).pixmap(set.shownSize, set.shownSize).toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    }
    return count;
}

}

// The command and list icons: each one shows on a system without an icon theme, and an icon theme
// that has a fitting icon supplies it instead.
class AppIconsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_themes;

    // A theme that holds one icon, a plain square in themeColour, under the given name.
    void useThemeWith(const QString &iconName)
    {
        const QString theme = m_themes.filePath(u"school"_qs);
        QDir(theme).removeRecursively();
        QDir().mkpath(theme + u"/scalable/actions"_qs);
        QFile index(theme + u"/index.theme"_qs);
        QVERIFY(index.open(QIODevice::WriteOnly));
        // A single scalable directory covers sizes 8 to 256, so the 48-pixel PNG can serve both
        // the 16 and the 24 pixel requests.
        index.write("[Icon Theme]\nName=School\nDirectories=scalable/actions\n\n"
                    "[scalable/actions]\nSize=48\nMinSize=8\nMaxSize=256\nType=Scalable\n");
        index.close();
        QImage square(48, 48, QImage::Format_ARGB32);
        square.fill(themeColour);
        QVERIFY(square.save(theme + u"/scalable/actions/"_qs + iconName + u".png"_qs));
        // Setting the search path and then the name makes this theme the active one; init undoes
        // both before the next test.
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(u"school"_qs);
    }

private Q_SLOTS:
    void init()
    {
        // A bare system: no theme, and no folder to look for one in.
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QString());
    }

    void everyIconShowsWithoutATheme_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("index");
        for (const QString &set : {u"command"_qs, u"list"_qs}) {
            for (int index = 0; index < iconSet(set).count; ++index)
                QTest::addRow("%s %d", qPrintable(set), index) << set << index;
        }
    }

    void everyIconShowsWithoutATheme()
    {
        QFETCH(QString, set);
        QFETCH(int, index);
        const IconSet icons = iconSet(set);
        const QImage image = shown(icons, index);
        QCOMPARE(image.size(), QSize(icons.shownSize, icons.shownSize));
        // A picture, not a blank or a solid block.
        const int area = image.width() * image.height();
        // More than a sixth of the area must be opaque, but not all of it. At 24 pixels that means
        // over 96 of 576 pixels; at 16, over 42 of 256.
        QVERIFY2(opaquePixels(image) > area / 6, qPrintable(QString::number(opaquePixels(image))));
        QVERIFY(opaquePixels(image) < area);
    }

    void iconsOfASetDifferFromOneAnother_data()
    {
        QTest::addColumn<QString>("set");
        QTest::newRow("command") << u"command"_qs;
        QTest::newRow("list") << u"list"_qs;
    }

    void iconsOfASetDifferFromOneAnother()
    {
        QFETCH(QString, set);
        const IconSet icons = iconSet(set);
        QSet<QByteArray> pictures;
        for (int index = 0; index < icons.count; ++index) {
            const QImage image = shown(icons, index);
            // The raw pixel bytes are the key, so two icons collapse into one entry only if every
            // pixel matches. The set size must then equal the icon count.
            pictures.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(pictures.size(), icons.count);
    }

    void themeIconIsPreferred_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("themeName");
        QTest::newRow("exit") << u"command"_qs << 2 << u"application-exit"_qs;
        QTest::newRow("help") << u"command"_qs << 6 << u"help-contents"_qs;
        QTest::newRow("refresh") << u"command"_qs << 7 << u"view-refresh"_qs;
        QTest::newRow("lesson") << u"list"_qs << 1 << u"x-office-document"_qs;
        QTest::newRow("media file") << u"list"_qs << 3 << u"audio-x-generic"_qs;
    }

    void themeIconIsPreferred()
    {
        QFETCH(QString, set);
        QFETCH(int, index);
        QFETCH(QString, themeName);
        const IconSet icons = iconSet(set);
        // The drawn centre is read before the theme is set. The last check proves the colour match
        // comes from the theme and not from the drawing.
        const QColor drawnCentre = shown(icons, index).pixelColor(icons.shownSize / 2, icons.shownSize / 2);
        useThemeWith(themeName);
        QCOMPARE(shown(icons, index).pixelColor(icons.shownSize / 2, icons.shownSize / 2), themeColour);
        QVERIFY(drawnCentre != themeColour);
    }

    void themeWithoutTheIconLeavesOursDrawn()
    {
        const IconSet icons = iconSet(u"command"_qs);
        const QImage drawn = shown(icons, 7);
        useThemeWith(u"view-fullscreen"_qs);
        // Index 7 is the refresh icon in the rows above. A theme holding only view-fullscreen must
        // leave it exactly as drawn, pixel for pixel.
        QCOMPARE(shown(icons, 7), drawn);
    }

    void indexOutOfRangeGivesNullIcon_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("index");
        // For each set, one index below the first and one past the last.
        QTest::newRow("command -1") << u"command"_qs << -1;
        QTest::newRow("command 9") << u"command"_qs << 9;
        QTest::newRow("list -1") << u"list"_qs << -1;
        QTest::newRow("list 4") << u"list"_qs << 4;
    }

    void indexOutOfRangeGivesNullIcon()
    {
        QFETCH(QString, set);
        QFETCH(int, index);
        QVERIFY(iconSet(set).icon(index).isNull());
    }
};

QTEST_MAIN(AppIconsTest)
#include "tst_appicons.moc"
