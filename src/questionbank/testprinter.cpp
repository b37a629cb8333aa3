/*
 * Turns a test into a PDF. Sheet writes the learner's pages and the key as one HTML string into a
 * QTextDocument, adding each question's picture to the document as an image resource.
 * keepQuestionsWhole then adds page breaks so that short questions are not split across pages.
 * print lays the document out on a QPdfWriter and commits the file. Pictures that cannot be loaded
 * are collected by Sheet and returned by print once the document is printed.
 */
#include "testprinter.h"

#include "apperror.h"
#include "paths.h"
#include "picturefit.h"
#include "pictureshelf.h"
#include "testcontent.h"
#include "testrun.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace TestPrinter {

namespace {

// There are twenty-five letters, and variantLetter counts in them, so their number and order fix
// every variant's letter in the questions and the key alike.
const QString letters = u"АБВГДЕЖИКЛМНПРСТУФХЦШЩЭЮЯ"_qs;
// Pictures are read at print quality and shown no larger than this, in the page's pixels.
const QSize pictureRead(1200, 900);
// This is the box a picture's shown size is fitted into; the img tag scales the image that was
// read to that size.
constexpr int pictureWidth = 360;
constexpr int pictureHeight = 270;
// Marks the first block of each question, and of the key, for keeping questions whole on a page.
const QString questionAnchor = u"question"_qs;

// Gives the number with the matching form of the word for points, as in "1 балл", "3 балла" and
// "11 баллов".
QString points(qint32 n)
{
    return QString::number(n) + u' ' + TTestRun::PluralForm(n, u"балл"_qs, u"балла"_qs, u"баллов"_qs);
}

// A positive multiple of 60 is given in whole minutes, so 120 gives "2 минуты"; anything else is
// given in seconds, so 90 gives "90 секунд" and 0 gives "0 секунд".
QString duration(qint32 seconds)
{
    if (seconds > 0 && seconds % 60 == 0) {
        const qint32 minutes = seconds / 60;
        return QString::number(minutes) + u' ' + TTestRun::PluralForm(minutes, u"минута"_qs, u"минуты"_qs, u"минут"_qs);
    }
    return QString::number(seconds) + u' ' + TTestRun::PluralForm(seconds, u"секунда"_qs, u"секунды"_qs, u"секунд"_qs);
}

// The document of one test: the learner's pages, then the key.
class Sheet
{
public:
    // Only a reference to the test is kept, so the test must outlive the Sheet; picture names are
    // resolved against the folder.
    Sheet(const TestContent &test, const QString &folder)
        : m_test(test), m_folder(folder)
    {
    }

    // Every text from the test is HTML-escaped before it goes in. question() adds the pictures to
    // the document while the HTML is being built, and setHtml is called once at the end.
    void build(QTextDocument &document)
    {
        QString html = u"<h1 align=\"center\">%1</h1>"_qs.arg(m_test.title.toHtmlEscaped());
        html += u"<p>Фамилия, имя: ________________________________________</p>"_qs;
        html += u"<p>Класс: __________</p>"_qs;
        html += u"<p>Время: %1. В каждом вопросе выберите один ответ.</p>"_qs.arg(duration(m_test.seconds));
        if (!m_test.description.isEmpty())
            html += u"<p>%1</p>"_qs.arg(m_test.description.toHtmlEscaped());
        // Questions are numbered from 1 in file order, the same numbers the key uses.
        for (qsizetype q = 0; q < m_test.questions.size(); ++q)
            html += question(document, int(q + 1), m_test.questions[q]);
        html += key();
        document.setHtml(html);
    }

    // The list is filled while build runs, so read it only after build.
    const QStringList &problems() const { return m_problems; }

private:
    QString question(QTextDocument &document, int number, const TestContent::Question &question)
    {
        // The anchor on the number marks this paragraph as the start of a question for
        // keepQuestionsWhole.
        QString html = u"<p style=\"margin-top: 12px\"><a name=\"%1\"><b>%2.</b></a> %3</p>"_qs
                           .arg(questionAnchor).arg(number).arg(question.text.toHtmlEscaped());
        if (!question.picture.isEmpty())
            html += picture(document, number, question.picture);
        if (!question.media.isEmpty())
            html += u"<p><i>Медиа-файл: %1</i></p>"_qs.arg(question.media.toHtmlEscaped());
        // All variants go in one indented paragraph, separated by line breaks; a question without
        // variants gets no such paragraph.
        QStringList variants;
        for (qsizetype v = 0; v < question.variants.size(); ++v)
            variants.append(u"%1) %2"_qs.arg(variantLetter(int(v + 1)), question.variants[v].text.toHtmlEscaped()));
        if (!variants.isEmpty())
            html += u"<p style=\"margin-left: 24px\">%1</p>"_qs.arg(variants.join(u"<br>"_qs));
        return html;
    }

    // Gives an img tag for the loaded picture. On any AppError from the checks or the loading, it
    // gives a note in the sheet instead and adds a line to problems naming the question, the file
    // and the reason.
    QString picture(QTextDocument &document, int number, const QString &name)
    {
        try {
            // A name reaching outside the test's folder is refused before any file is opened, by
            // the same rule the test run and the checker keep.
            if (!Paths::isContained(name))
                throw AppError(u"файлы вопросов должны лежать в папке теста"_qs);
            const PictureShelf::Fitted picture = PictureShelf::load(Paths::resolve(Paths::join(m_folder, u'\\' + name)), pictureRead);
            // The shown size comes from the picture's original dimensions fitted into the box, not
            // from the image as it was read.
            const QSize shown = FitPicture(picture.original, pictureWidth, pictureHeight, 0, 0).size();
            // The URL is made from the question number, so each picture has its own resource name
            // in the document.
            const QUrl url(u"picture:%1"_qs.arg(number));
            document.addResource(QTextDocument::ImageResource, url, picture.image);
            return u"<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>"_qs.arg(url.toString()).arg(shown.width()).arg(shown.height());
        } catch (const AppError &error) {
            m_problems.append(u"Вопрос %1: рисунок «%2» не напечатан: %3"_qs.arg(number).arg(name, error.message()));
            return u"<p><i>[рисунок «%1» не напечатан]</i></p>"_qs.arg(name.toHtmlEscaped());
        }
    }

    // The key starts on a new page, and its heading carries the question anchor, so the last
    // question is measured only up to the key.
    QString key() const
    {
        QString html = u"<h2 style=\"page-break-before: always\"><a name=\"%1\">Ответы</a></h2>"_qs.arg(questionAnchor);
        html += u"<p>%1</p>"_qs.arg(m_test.title.toHtmlEscaped());
        qint32 maximum = 0;
        for (qsizetype q = 0; q < m_test.questions.size(); ++q) {
            const QList<TestContent::Variant> &variants = m_test.questions[q].variants;
            // Only variants with nonzero points are listed. stable_sort puts the highest first and
            // keeps file order among equal points, so points 2, -1, 0, 3 read "Г (3 балла), А (2
            // балла), Б (-1 балл)".
            QList<qsizetype> scored;
            for (qsizetype v = 0; v < variants.size(); ++v) {
                if (variants[v].points != 0)
                    scored.append(v);
            }
            std::stable_sort(scored.begin(), scored.end(),
                             [&](qsizetype a, qsizetype b) { return variants[a].points > variants[b].points; });
            QStringList answers;
            for (const qsizetype v : scored)
                answers.append(u"%1 (%2)"_qs.arg(variantLetter(int(v + 1)), points(variants[v].points)));
            html += u"<p>%1. %2</p>"_qs.arg(q + 1).arg(answers.isEmpty() ? u"—"_qs : answers.join(u", "_qs));
            // The best result adds each question's top points, or 0 when even the top is negative;
            // in the example above it adds 3.
            if (!scored.isEmpty())
                maximum += std::max<qint32>(0, variants[scored.first()].points);
        }
        html += u"<p>Наибольший результат: %1.</p>"_qs.arg(points(maximum));
        for (qsizetype l = 0; l < m_test.levels.size(); ++l) {
            const TestContent::Level &level = m_test.levels[l];
            // Every level but the last is shown with its minimum. The last stands for every other
            // result, since the run gives the last level to any total below the earlier minimums.
            const QString reach = l + 1 < m_test.levels.size() ? points(level.minimum) + u" и больше"_qs : u"остальные результаты"_qs;
            html += u"<p>%1: %2</p>"_qs.arg(level.name.toHtmlEscaped(), reach);
        }
        return html;
    }

    const TestContent &m_test;
    QString m_folder;
    QStringList m_problems;
};

}

// A question that would run over the end of a page starts on the next one, unless it is too
// long for any page. One page break at a time, each after a whole new layout, since a break moves
// everything after it.
void keepQuestionsWhole(QTextDocument &document)
{
    // Collects the first block of each question and the key's heading, in document order; a block
    // counts once even when it holds several anchored fragments.
    QList<QTextBlock> starts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(questionAnchor)) {
                starts.append(block);
                break;
            }
        }
    }
    // The page height is in the writer's dots, since print sets the document's page size from the
    // writer.
    const qreal page = document.pageSize().height();
    qsizetype next = 0;
    // Each pass lays the document out afresh and goes on from the question after the last break,
    // since a break moves only what follows it.
    while (next + 1 < starts.size()) {
        // Marking the whole document dirty makes the layout place every block again, counting the
        // break set in the pass before.
        document.markContentsDirty(0, document.characterCount());
        const QAbstractTextDocumentLayout *layout = document.documentLayout();
        for (; next + 1 < starts.size(); ++next) {
            const QRectF first = layout->blockBoundingRect(starts[next]);
            // A question runs from its first block to the block before the next start.
            const QRectF last = layout->blockBoundingRect(starts[next + 1].previous());
            // A question is parted when its top and its last pixel fall on different pages; the
            // minus 1 keeps a question that ends exactly at a page's end on that page. With pages
            // 3000 high, a top of 2900 and a bottom of 3200 fall on pages 0 and 1.
            const bool parted = std::floor(first.top() / page) != std::floor((last.bottom() - 1) / page);
            // Only a question shorter than half a page is moved; a longer one stays where it is
            // and runs over.
            if (parted && last.bottom() - first.top() < page / 2)
                break;
        }
        if (next + 1 < starts.size()) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // The break is merged into the question's first block, so that block keeps its other
            // formatting.
            QTextCursor(starts[next]).mergeBlockFormat(breakBefore);
            ++next;
        }
    }
}

// Counts with the letters as the digits of a numbering that has no zero: 1 gives А, 25 gives Я, 26
// gives АА and 27 gives АБ; 0 or less gives the empty text.
QString variantLetter(int n)
{
    const int count = int(letters.size());
    QString letter;
    for (int rest = n; rest > 0; rest = (rest - 1) / count)
        letter.prepend(letters[(rest - 1) % count]);
    return letter;
}

QStringList print(const QString &testPath, const QString &pdfPath)
{
    // Errors from reading the test pass through before any PDF is opened.
    return print(TestContent::read(testPath), QFileInfo(testPath).absolutePath(), pdfPath);
}

QStringList print(const TestContent &test, const QString &testFolder, const QString &pdfPath)
{
    // The same error serves both a file that cannot be opened and one that cannot be committed.
    const AppError failure(u"Unable to write to %1"_qs.arg(pdfPath));
    // QSaveFile replaces pdfPath only on commit, so a failure leaves any earlier PDF in place.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        throw failure;
    QStringList problems;
    {
        // The writer lives in this block, so it has finished the PDF before the file is committed.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
        // At 300 dots per inch, the 360 by 270 picture box is about 30 by 23 millimetres.
        writer.setResolution(300);
        writer.setTitle(test.title);
        writer.setCreator(u"ORBIKAN"_qs);

        // Laid out in the writer's own pages, so that the pages the questions are kept on are
        // the pages printed.
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&writer);
        document.setDefaultFont(QFont(u"DejaVu Sans"_qs, 12));
        document.setPageSize(QSizeF(writer.width(), writer.height()));
        // The root frame's margin is removed, so the text fills the writer's printable area, which
        // the page margins above already bound.
        QTextFrameFormat noMargin = document.rootFrame()->frameFormat();
        noMargin.setMargin(0);
        document.rootFrame()->setFrameFormat(noMargin);
        Sheet sheet(test, testFolder);
        sheet.build(document);
        keepQuestionsWhole(document);
        document.print(&writer);
        // The problems are copied before the Sheet goes out of scope.
        problems = sheet.problems();
    }
    if (!file.commit())
        throw failure;
    return problems;
}

}
