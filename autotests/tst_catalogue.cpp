/*
 * Checks how a module folder becomes lists: lessons, tests from the Tests subfolder, media and
 * pictures, each with its suffix cut. It also checks that a refresh keeps the earlier picture
 * list. Two helpers are covered as well: the caption sort order, and where FitPicture places a
 * picture inside a box. init gives each test function its own module folder, named after the
 * function, inside one temporary directory, and touch creates empty files there.
 */
#include "captionorder.h"
#include "catalogue.h"
#include "picturefit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class CatalogueTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_module;
    // Missing parent folders are made first, so paths such as Tests/x.ini work; the file itself is
    // left empty.
    void touch(const QString &relative)
    {
        const QString path = m_module + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    static QStringList texts(const QList<CatalogueItem> &items)
    {
        QStringList result;
        for (const CatalogueItem &item : items)
            result.append(item.text);
        return result;
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

private Q_SLOTS:
    void init();
    void lessonsAreSortedAndCut();
    void testsMediaAndPictures();
    void refreshKeepsPictures();
    void missingFolderGivesEmptyLists();
    void captionOrder();
    void fitPicture_data();
    void fitPicture();
};

void CatalogueTest::init()
{
    // The folder is named after the running test function so that files from one test never show
    // up in another test's lists.
    m_module = m_dir.filePath(QStringLiteral("Модуль%1").arg(QString::fromLatin1(QTest::currentTestFunction())));
    QDir().mkpath(m_module);
}

void CatalogueTest::lessonsAreSortedAndCut()
{
    touch(u"Урок 2.rtf"_qs);
    touch(u"урок 1.rtf"_qs);
    touch(u"notes.rtf.bak"_qs);
    touch(u"a.RTF"_qs);
    touch(u".hidden.rtf"_qs);
    touch(u"readme.txt"_qs);
    QDir().mkpath(m_module + u"/extra.rtf"_qs);
    const CatalogueLists lists = FillCatalogue(m_module);
    // Any name holding .rtf in any case is listed with its last four characters cut, so
    // "notes.rtf.bak" gives "notes.rtf". A folder named extra.rtf and a hidden file are listed
    // too, but readme.txt is not.
    QCOMPARE(texts(lists.lessons),
             (QStringList{u".hidden"_qs, u"a"_qs, u"extra"_qs, u"notes.rtf"_qs, u"урок 1"_qs, u"Урок 2"_qs}));
    QVERIFY(std::all_of(lists.lessons.cbegin(), lists.lessons.cend(),
                        [](const CatalogueItem &item) { return item.icon == CatalogueIcon::Lesson; }));
}

void CatalogueTest::testsMediaAndPictures()
{
    touch(u"Tests/Дроби.ini"_qs);
    touch(u"Tests/Углы.INI"_qs);
    touch(u"Tests/.Дроби_ini.lock"_qs);
    // An editor's backup: four characters are cut whatever the suffix, as from any name.
    touch(u"Tests/Дроби.ini~"_qs);
    touch(u"a.mp3"_qs);
    touch(u"z.wav"_qs);
    touch(u"song.MP3"_qs);
    touch(u"clip.mpg"_qs);
    touch(u"Круг.jpg"_qs);
    touch(u"Пирог.JPG"_qs);
    const CatalogueLists lists = FillCatalogue(m_module);
    // "Дроби.ini~" loses four characters and gives "Дроби.", while the lock file is not listed at
    // all.
    QCOMPARE(sorted(texts(lists.tests)), (QStringList{u"Дроби"_qs, u"Дроби."_qs, u"Углы"_qs}));
    QCOMPARE(lists.tests.first().icon, int(CatalogueIcon::Test));
    // Media are not sorted by name but grouped by kind: the .wav first, then both .mp3 files in
    // either order, then the .mpg.
    QCOMPARE(lists.media.first().text, u"z.wav"_qs);
    QCOMPARE(sorted(texts(lists.media.mid(1, 2))), (QStringList{u"a.mp3"_qs, u"song.MP3"_qs}));
    QCOMPARE(lists.media.last().text, u"clip.mpg"_qs);
    QCOMPARE(lists.media.last().icon, int(CatalogueIcon::Media));
    QCOMPARE(sorted(lists.pictures), (QStringList{u"Круг"_qs, u"Пирог"_qs}));
}

void CatalogueTest::refreshKeepsPictures()
{
    touch(u"a.rtf"_qs);
    touch(u"Круг.jpg"_qs);
    const CatalogueLists first = FillCatalogue(m_module);
    touch(u"b.rtf"_qs);
    touch(u"Новый.jpg"_qs);
    touch(u"Tests/t.ini"_qs);
    // Lessons and tests are read again, but pictures are taken from the earlier lists, so
    // Новый.jpg does not appear.
    const CatalogueLists refreshed = RefreshCatalogue(m_module, first);
    QCOMPARE(texts(refreshed.lessons), (QStringList{u"a"_qs, u"b"_qs}));
    QCOMPARE(texts(refreshed.tests), QStringList{u"t"_qs});
    QCOMPARE(refreshed.pictures, QStringList{u"Круг"_qs});
}

void CatalogueTest::missingFolderGivesEmptyLists()
{
    const CatalogueLists lists = FillCatalogue(m_module + u"/нет"_qs);
    QVERIFY(lists.lessons.isEmpty() && lists.tests.isEmpty() && lists.media.isEmpty() && lists.pictures.isEmpty());
}

void CatalogueTest::captionOrder()
{
    QStringList captions = {u"chemistry"_qs, u"Biology"_qs, u"algebra"_qs, u"Алгебра"_qs, u"алгебра"_qs, u"ёж"_qs, u"Ель"_qs};
    CaptionOrder::sort(captions);
    // Latin captions come before Cyrillic ones and case does not decide the order between words.
    // When two captions differ only in case, the lower-case one comes first.
    QCOMPARE(captions, (QStringList{u"algebra"_qs, u"Biology"_qs, u"chemistry"_qs, u"алгебра"_qs, u"Алгебра"_qs,
                                    u"ёж"_qs, u"Ель"_qs}));
}

void CatalogueTest::fitPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("placed");
    // For 800x600 in a 271x143 box, the height limits the scale. The width becomes 800*143/600 =
    // 190.67, rounded to 191, and it is centred at (271-191)/2 = 40, plus the offset 5, giving 45.
    // The next rows show halves rounding to even: 14.5 becomes 14 and 24.5 becomes 24.
    QTest::newRow("wide box") << QSize(800, 600) << QSize(271, 143) << QPoint(5, 5) << QRect(45, 5, 191, 143);
    QTest::newRow("half rounds to even") << QSize(800, 600) << QSize(271, 232) << QPoint(5, 5) << QRect(5, 19, 271, 203);
    QTest::newRow("small picture is not enlarged") << QSize(51, 20) << QSize(100, 100) << QPoint(0, 0) << QRect(24, 40, 51, 20);
    QTest::newRow("small picture with offsets") << QSize(51, 20) << QSize(100, 100) << QPoint(5, 5) << QRect(29, 45, 51, 20);
    QTest::newRow("twice as wide, as high") << QSize(400, 100) << QSize(200, 100) << QPoint(0, 0) << QRect(0, 25, 200, 50);
}

void CatalogueTest::fitPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QPoint, offset);
    QFETCH(QRect, placed);
    QCOMPARE(FitPicture(picture, box.width(), box.height(), offset.x(), offset.y()), placed);
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
