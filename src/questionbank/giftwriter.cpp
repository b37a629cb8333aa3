#include "giftwriter.h"

#include "apperror.h"
#include "giftmarkup.h"

#include <QSaveFile>

#include <algorithm>

namespace GiftWriter {

namespace {

// The share of the full credit in percent, with at most five decimals (33.33333 for a third).
QString share(qint32 points, qint32 full)
{
    QString text = QString::number(double(points) * 100 / full, 'f', 5);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// "=" needs a "~" beside it, or the block reads as a short answer: a question whose every variant
// is worth the full credit writes them as "~%100%". A weight is written before a text that
// begins with "%", which would read as one, and "[plain]" before one that begins with "[", which
// could read as a format.
QString answer(const TestContent::Variant &variant, qint32 full, bool allFull)
{
    QString text = GiftMarkup::escape(variant.text);
    if (text.startsWith(u'['))
        text.prepend(u"[plain]"_qs);
    const bool weightNeeded = text.startsWith(u'%');
    if (variant.points == full && !allFull && !weightNeeded)
        return u'=' + text;
    if (variant.points == 0 && !weightNeeded)
        return u'~' + text;
    return u"~%"_qs + share(variant.points, full) + u'%' + text;
}

QString question(const TestContent::Question &question)
{
    QString text;
    if (!question.picture.isEmpty())
        text += u"// Иллюстрация: "_qs + question.picture + u'\n';
    if (!question.media.isEmpty())
        text += u"// Медиа-файл: "_qs + question.media + u'\n';
    text += u"[plain]"_qs + GiftMarkup::escape(question.text);
    // Without variants it is a text to read, which GIFT writes without an answer block.
    if (question.variants.isEmpty())
        return text + u'\n';
    qint32 best = 0;
    for (const TestContent::Variant &variant : question.variants)
        best = std::max(best, variant.points);
    // A question that no variant earns anything for keeps its penalties as shares of one point.
    const qint32 full = best > 0 ? best : 1;
    const bool allFull = std::all_of(question.variants.cbegin(), question.variants.cend(),
                                     [full](const TestContent::Variant &variant) { return variant.points == full; });
    text += u"{\n"_qs;
    for (const TestContent::Variant &variant : question.variants)
        text += u'\t' + answer(variant, full, allFull) + u'\n';
    return text + u"}\n"_qs;
}

}

QString text(const TestContent &test)
{
    QString text = u"// "_qs + test.title + u'\n';
    text += u"// Время: %1 с\n"_qs.arg(test.seconds);
    for (const TestContent::Question &entry : test.questions)
        text += u'\n' + question(entry);
    return text;
}

void exportFile(const QString &testPath, const QString &giftPath)
{
    exportFile(TestContent::read(testPath), giftPath);
}

void exportFile(const TestContent &test, const QString &giftPath)
{
    const QByteArray bytes = text(test).toUtf8();
    QSaveFile file(giftPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(u"Unable to write to %1"_qs.arg(giftPath));
}

}
