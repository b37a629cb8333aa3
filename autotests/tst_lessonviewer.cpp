// The lesson viewer follows a link to a bookmark of the lesson, hands a web page or a mail address
// to the desktop, and follows nothing else: a link that would run something or open a file is
// plain text in the lesson, and one given to the viewer otherwise is not followed either.

#include "lessonviewer.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// Every link target in the viewer's document, in order.
QStringList linkTargets(const QTextDocument &document)
{
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor() && !it.fragment().charFormat().anchorHref().isEmpty())
                targets << it.fragment().charFormat().anchorHref();
        }
    }
    return targets;
}

}

class LessonViewerTest : public QObject
{
    Q_OBJECT

private:
    LessonViewer m_viewer;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase();
    void onlyBookmarksAndAddressesAreLinks();
    void following_data();
    void following();
    void bookmarkScrollsToItsPlace();
};

void LessonViewerTest::initTestCase()
{
    m_viewer.resize(400, 200);
    m_viewer.setLinkOpener([this](const QUrl &link) { m_opened.append(link); });
    m_viewer.loadLesson(QStringLiteral(ORBIKAN_TEST_DATA "/rtf/lesson_links.rtf"));
    m_viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_viewer));
}

void LessonViewerTest::onlyBookmarksAndAddressesAreLinks()
{
    QCOMPARE(linkTargets(*m_viewer.document()),
             (QStringList{u"#answers"_qs, u"https://school.example/fractions"_qs, u"mailto:teacher@school.example"_qs}));
    const QString text = m_viewer.toPlainText();
    for (const QString &plain : {u"Script"_qs, u"A file"_qs, u"A program"_qs})
        QVERIFY2(text.contains(plain), qPrintable(plain));
}

void LessonViewerTest::following_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web page") << QUrl(u"https://school.example/fractions"_qs) << true;
    QTest::newRow("plain web page") << QUrl(u"http://school.example/"_qs) << true;
    QTest::newRow("mail") << QUrl(u"mailto:teacher@school.example"_qs) << true;
    QTest::newRow("script") << QUrl(u"javascript:alert(1)"_qs) << false;
    QTest::newRow("file") << QUrl(u"file:///etc/passwd"_qs) << false;
    QTest::newRow("relative file") << QUrl(u"../Users/7A/Ivanov.ini"_qs) << false;
    QTest::newRow("program") << QUrl::fromLocalFile(u"/usr/bin/xcalc"_qs) << false;
    QTest::newRow("other scheme") << QUrl(u"ftp://school.example/"_qs) << false;
    QTest::newRow("bookmark") << QUrl(u"#answers"_qs) << false;
}

void LessonViewerTest::following()
{
    QFETCH(QUrl, link);
    QFETCH(bool, opened);
    m_opened.clear();
    const QString before = m_viewer.toPlainText();
    Q_EMIT m_viewer.anchorClicked(link);
    QCOMPARE(m_opened, opened ? QList<QUrl>{link} : QList<QUrl>());
    // Nothing is ever loaded into the viewer from a link.
    QCOMPARE(m_viewer.toPlainText(), before);
    QCOMPARE(m_viewer.source(), QUrl());
}

void LessonViewerTest::bookmarkScrollsToItsPlace()
{
    m_viewer.verticalScrollBar()->setValue(0);
    Q_EMIT m_viewer.anchorClicked(QUrl(u"#answers"_qs));
    const QTextBlock answers = m_viewer.document()->findBlockByNumber(m_viewer.document()->blockCount() - 1);
    QCOMPARE(answers.text(), u"Answers"_qs);
    const qreal top = m_viewer.document()->documentLayout()->blockBoundingRect(answers).top()
                      - m_viewer.verticalScrollBar()->value();
    QVERIFY2(top >= 0 && top < m_viewer.viewport()->height(), qPrintable(QString::number(top)));
}

QTEST_MAIN(LessonViewerTest)
#include "tst_lessonviewer.moc"
