#pragma once

#include "profilefile.h"

#include <QString>

// Values of a test file: every value is stored scrambled, section and key names are not.
namespace TestKeys {
inline const QString General = QStringLiteral("Общая информация");
inline const QString Title = QStringLiteral("Название");
inline const QString Description = QStringLiteral("Краткая информация");
inline const QString TimeLimit = QStringLiteral("Время");
inline const QString QuestionCount = QStringLiteral("Кол-во вопросов");
inline const QString VariantMaximum = QStringLiteral("Макс. кол-во вар. ответов");
inline const QString Levels = QStringLiteral("Уровни оценки");
inline const QString LevelCount = QStringLiteral("Количество");
inline const QString Text = QStringLiteral("Текст");
inline const QString Picture = QStringLiteral("Иллюстрация");
inline const QString Media = QStringLiteral("Медиа-файл");
inline const QString VariantCount = QStringLiteral("Кол-во вариантов");

QString question(int q);       // "Вопрос " + q
QString variant(int v);        // "Вариант " + v
QString variantPoints(int v);  // "Баллы за вариант " + v
QString level(int l);          // "Уровень " + l
QString levelPoints(int l);    // "Баллы для уровня " + l
}

// The value unscrambled; the empty text when the key or section is missing.
QString ReadTestValue(const ProfileFile &file, const QString &section, const QString &key);
// Fails with AppError "'<text>' is not a valid integer value" for anything but an integer.
qint32 ReadTestInteger(const ProfileFile &file, const QString &section, const QString &key);
// Fails with AppError "Unable to write to <path>".
void WriteTestValue(ProfileFile &file, const QString &section, const QString &key, const QString &text);
