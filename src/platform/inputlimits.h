#pragma once

#include <QByteArray>
#include <QString>

// How much the program takes from files that others made: whole files by kind, refused before
// they are read; the counts of a test, checked before anything loops on them; and the pictures of
// one lesson, decoded within one budget. Every reader takes its bounds from here.
namespace InputLimits {

constexpr qint64 megabyte = 1024 * 1024;

enum class FileKind {
    Test,     // a test file
    Profile,  // any other profile file: a learner's file, the settings
    Lesson,   // an RTF lesson, pictures and all
    Picture,  // a JPEG picture
    Text,     // "Info.txt", the aphorisms
};

// The largest test is a few megabytes (255 questions of 254 variants); a learner's file grows by
// about 100 bytes a result.
constexpr qint64 testFileBytes = 64 * megabyte;
constexpr qint64 profileFileBytes = 64 * megabyte;
constexpr qint64 lessonFileBytes = 128 * megabyte;
constexpr qint64 pictureFileBytes = 64 * megabyte;
constexpr qint64 textFileBytes = 16 * megabyte;

qint64 largestFile(FileKind kind);

// The counts of a test: the run numbers questions and levels in eight bits and makes one variant
// selector more than the variant maximum.
constexpr int largestQuestionCount = 255;
constexpr int largestVariantCount = 254;
constexpr int largestLevelCount = 255;

// Decoded pictures of one lesson together, in bytes of their pixels; the pictures past it are
// shown as the crossed-out stand-in.
constexpr qint64 lessonPictureBytes = 256 * megabyte;

// The reason, in Russian, that a file of this size is not read; empty when it may be.
QString sizeProblem(const QString &path, qint64 size, FileKind kind);
// The whole file, after its size was checked. Fails with AppError: "Cannot open file <path>"
// when it cannot be read, the size problem when it is too large.
QByteArray readFile(const QString &path, FileKind kind);
// The same into `bytes`, which keeps its room: a reader of many files reuses one buffer.
void readFile(const QString &path, FileKind kind, QByteArray &bytes);

}
