/*
 * Walks a test file and gathers one Russian problem line for each value that cannot be read or is
 * out of range, without stopping at the first. Checker reads the counts of the general and levels
 * sections first, then each level's points and, per question, its variant count, variant points,
 * picture and media names. A count that failed becomes nullopt and the loops that depend on it do
 * not run, so one bad count yields one line, not many. TestChecker::check uses a fresh Checker for
 * each call.
 */
#include "testchecker.h"

#include "apperror.h"
#include "paths.h"
#include "profilefile.h"
#include "testfile.h"

#include <QFileInfo>
#include <optional>

namespace {

class Checker
{
public:
    explicit Checker(const QString &testPath)
        : m_file(testPath), m_folder(QFileInfo(testPath).absolutePath())
    {
    }

    QStringList run()
    {
        if (!m_file.exists())
            return {QStringLiteral("Файл теста не найден: %1").arg(m_file.path())};
        // Inclusive ranges: questions 1 to 255, variant maximum 0 to 254, levels 1 to 255. A count
        // outside its range is reported and treated as unknown.
        const auto questions = count(TestKeys::General, TestKeys::QuestionCount, 1, 255);
        const auto maximum = count(TestKeys::General, TestKeys::VariantMaximum, 0, 254);
        const auto levels = count(TestKeys::Levels, TestKeys::LevelCount, 1, 255);
        // The time limit must only be a readable integer of at least 0; its value is not used
        // further.
        integer(TestKeys::General, TestKeys::TimeLimit, 0);
        // With an unknown level count this loop never runs.
        for (int l = 1; levels && l <= *levels; ++l)
            integer(TestKeys::Levels, TestKeys::levelPoints(l));
        for (int q = 1; questions && q <= *questions; ++q)
            checkQuestion(q, maximum);
        return m_problems;
    }

private:
    // Any read or parse failure becomes a problem line and nullopt; low, when given, is an
    // inclusive lower bound. Example: low 0 and a stored -3 add "значение -3 меньше 0".
    std::optional<qint32> integer(const QString &section, const QString &key,
                                  std::optional<qint32> low = std::nullopt)
    {
        try {
            const qint32 value = ReadTestInteger(m_file, section, key);
            if (low && value < *low) {
                m_problems.append(QStringLiteral("[%1] %2: значение %3 меньше %4").arg(section, key).arg(value).arg(*low));
                return std::nullopt;
            }
            return value;
        } catch (const AppError &error) {
            m_problems.append(QStringLiteral("[%1] %2: %3").arg(section, key, error.message()));
            return std::nullopt;
        }
    }

    // Reads with no lower bound, then applies the inclusive range. A value that failed to read was
    // reported inside integer already, so it is not reported twice.
    std::optional<qint32> count(const QString &section, const QString &key, qint32 low, qint32 high)
    {
        const auto value = integer(section, key);
        if (value && (*value < low || *value > high)) {
            m_problems.append(QStringLiteral("[%1] %2: значение %3 вне пределов от %4 до %5")
                                  .arg(section, key).arg(*value).arg(low).arg(high));
            return std::nullopt;
        }
        return value;
    }

    void checkQuestion(int q, std::optional<qint32> maximum)
    {
        const QString section = TestKeys::question(q);
        const auto variants = integer(section, TestKeys::VariantCount, 0);
        // Compared only when both are known: 5 variants against a maximum of 4 adds one line, and
        // the points of all five variants are still checked.
        if (variants && maximum && *variants > *maximum)
            m_problems.append(QStringLiteral("[%1] %2: %3 больше, чем «%4» (%5)")
                                  .arg(section, TestKeys::VariantCount).arg(*variants)
                                  .arg(TestKeys::VariantMaximum).arg(*maximum));
        for (int v = 1; variants && v <= *variants; ++v)
            integer(section, TestKeys::variantPoints(v));
        checkFile(section, TestKeys::Picture);
        checkFile(section, TestKeys::Media);
    }

    void checkFile(const QString &section, const QString &key)
    {
        // An empty name means no file is given, which is no problem.
        const QString name = ReadTestValue(m_file, section, key);
        if (name.isEmpty())
            return;
        // Containment is tested before existence, so a name leading out of the folder is never
        // looked up on disk.
        if (!Paths::isContained(name)) {
            m_problems.append(QStringLiteral("[%1] %2: файл «%3» лежит вне папки теста").arg(section, key, name));
            return;
        }
        if (!QFileInfo::exists(Paths::resolve(Paths::join(m_folder, u'\\' + name))))
            m_problems.append(QStringLiteral("[%1] %2: файл «%3» не найден").arg(section, key, name));
    }

    ProfileFile m_file;
    QString m_folder;
    QStringList m_problems;
};

}

QStringList TestChecker::check(const QString &testPath)
{
    return Checker(testPath).run();
}
