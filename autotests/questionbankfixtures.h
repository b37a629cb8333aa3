#pragma once

// The question banks of autotests/data/questionbank and what their import leaves out.

#include <QString>
#include <QStringList>

inline QString questionBankPath(const QString &name)
{
    return QStringLiteral(ORBIKAN_TEST_DATA "/questionbank/") + name;
}

// geography.gift: a question of every kind GIFT has, twelve a test can hold.
inline QStringList geographySkipped()
{
    return {
        QStringLiteral("Строка 43: «Столица Франции — это _____.» — краткий ответ"),
        QStringLiteral("Строка 45: «Сколько материков на Земле?» — числовой ответ"),
        QStringLiteral("Строка 47: «Сопоставьте страну и столицу.» — на соответствие"),
        QStringLiteral("Строка 53: «Опишите своё лето.» — эссе"),
        QStringLiteral("Строка 55: «Какие из этих водоёмов — реки?» — нет ни одного полностью верного ответа"),
        QStringLiteral("Строка 61: «Просто текст без вопроса: прочтите его перед тестом.» — нет блока ответов в фигурных скобках"),
        QStringLiteral("Строка 63: «Сколько океанов на Земле?» — неверный вес «сорок»"),
        QStringLiteral("Строка 65: «Незакрытый блок {=да ~нет» — не закрыт блок ответов «{»"),
    };
}

// planets.txt: Aiken, three questions a test can hold.
inline QStringList planetsSkipped()
{
    return {
        QStringLiteral("Строка 20: «Какая планета самая большая?» — нет строки «ANSWER:»"),
        QStringLiteral("Строка 24: «Как называется спутник Земли?» — ответа «D» нет среди вариантов"),
        QStringLiteral("Строка 29: «ANSWER: A» — строка «ANSWER:» без вопроса"),
    };
}
