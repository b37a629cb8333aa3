#pragma once

#include <QList>
#include <QString>

// A whole test as plain values, read from a test file or to be written as one.
struct TestContent
{
    struct Variant
    {
        QString text;
        qint32 points = 0;
        friend bool operator==(const Variant &, const Variant &) = default;
    };
    struct Question
    {
        QString text;
        QString picture;  // relative to the test's folder; empty: none
        QString media;
        QList<Variant> variants;
        friend bool operator==(const Question &, const Question &) = default;
    };
    struct Level
    {
        QString name;
        qint32 minimum = 0;
        friend bool operator==(const Level &, const Level &) = default;
    };

    QString title;
    QString description;
    qint32 seconds = 0;
    QList<Level> levels;
    QList<Question> questions;

    // Fails with AppError: "Cannot open file <path>", "'<text>' is not a valid integer value", or
    // a count beyond what a test can hold.
    static TestContent read(const QString &path);

    // Replaces the file in one step, so that it holds this test or stays as it was; every value
    // scrambled, laid out as the Test Creator writes a test: the general section ("Название",
    // "Кол-во вопросов", "Время", "Макс. кол-во вар. ответов", then "Краткая информация" when
    // there is one), the levels, then the questions in order, each with "Текст", "Иллюстрация",
    // "Медиа-файл", "Кол-во вариантов" and its variants. Fails with AppError "Unable to write to <path>".
    void write(const QString &path) const;

    friend bool operator==(const TestContent &, const TestContent &) = default;
};
