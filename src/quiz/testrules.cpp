/*
 * Gives each limit on a test as a check that returns the empty text when the value passes, or a
 * Russian message naming the value and the allowed range.
 */
#include "testrules.h"

#include "inputlimits.h"

namespace TestRules {

QString questionCountProblem(qint32 count)
{
    // A count passes from 1 up to the largest question count, so 0 and negative counts are refused
    // as well as too many.
    if (count >= 1 && count <= InputLimits::largestQuestionCount)
        return {};
    return u"В тесте должно быть от 1 до %1 вопросов, а указано %2"_qs.arg(InputLimits::largestQuestionCount).arg(count);
}

QString variantMaximumProblem(qint32 maximum)
{
    // A maximum of 0 variants passes here; each question's own count is then checked against this
    // maximum.
    if (maximum >= 0 && maximum <= InputLimits::largestVariantCount)
        return {};
    return u"Наибольшее число вариантов ответа должно быть от 0 до %1, а указано %2"_qs
        .arg(InputLimits::largestVariantCount).arg(maximum);
}

QString levelCountProblem(qint32 count)
{
    if (count >= 1 && count <= InputLimits::largestLevelCount)
        return {};
    return u"В тесте должно быть от 1 до %1 уровней оценки, а указано %2"_qs.arg(InputLimits::largestLevelCount).arg(count);
}

QString timeLimitProblem(qint32 seconds)
{
    // A limit of 0 seconds passes, and the run then shows the time as used up at the first tick.
    if (seconds >= 0)
        return {};
    return u"Время теста не может быть отрицательным, а указано %1"_qs.arg(seconds);
}

QString variantCountProblem(int question, qint32 count, qint32 maximum)
{
    // A count passes from 0 to the test's maximum: with a maximum of 4, counts 0 to 4 pass and 5
    // is refused.
    if (count >= 0 && count <= maximum)
        return {};
    return u"В вопросе %1 указано %2 вариантов ответа, а в тесте их не больше %3"_qs.arg(question).arg(count).arg(maximum);
}

QString noVariantsProblem(int question)
{
    return u"В вопросе %1 нет вариантов ответа: на него нельзя ответить, тест закончится только по времени"_qs
        .arg(question);
}

QString outsideFolderProblem(const QString &name)
{
    return u"Файл «%1» не открыт: файлы вопросов должны лежать в папке теста"_qs.arg(name);
}

}
