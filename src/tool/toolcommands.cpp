/*
 * Implements the test and user commands: showing a test file line by line, checking it, running it
 * from the command line and adding a learner. Failures are thrown as AppError, usually through
 * fileError, which prefixes the path. A run parses its options, refuses tests that TestChecker
 * marks as stopping a run, and then drives TTestRun in order: Open, Confirm, Ticks, then Select
 * and Confirm per question, with TimeOut if needed. Before each next step, view().error is
 * checked. With --record, questions come in file order and the finished run is written into the
 * learner's results through the run's recorder callback.
 */
#include "toolcommands.h"

#include "apperror.h"
#include "clock.h"
#include "cp1251.h"
#include "profilefile.h"
#include "random.h"
#include "resultsstore.h"
#include "shiftchars.h"
#include "testchecker.h"
#include "testrun.h"
#include "userstore.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <optional>
#include <utility>

namespace ToolCommands {

namespace {

// answers maps a question number to the chosen variant number. seconds is the time said to have
// passed.
struct RunOptions
{
    QString path;
    QMap<int, int> answers;
    int seconds = 0;
    bool timeOut = false;
    std::optional<std::pair<QString, QString>> learner;  // class and surname to record for
};

// Draws the questions in file order: the run asks for a number only while the one it holds was
// shown, and the next in turn is the first not shown.
class FileOrder final : public Random
{
public:
    void seed(quint32) override {}
    // m_next starts at 1, so with bound 3 the draws are 1, 2, then 3 % 3 = 0. A bound of 0 or less
    // returns 0 and leaves m_next unchanged. seed does nothing, so the sequence never depends on a
    // seed.
    int bounded(int bound) override { return bound > 0 ? m_next++ % bound : 0; }

private:
    int m_next = 1;
};

RunOptions parseRunOptions(const QStringList &arguments)
{
    RunOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--answers" && hasValue) {
            // Empty pieces are skipped, so "1=2,,3=1" is accepted. "1=2=3" fails because it splits
            // into three parts. A repeated question number keeps the last variant, because
            // QMap::insert replaces.
            for (const QString &pair : arguments[++i].split(u',', Qt::SkipEmptyParts)) {
                const QStringList parts = pair.split(u'=');
                bool questionOk = false;
                bool variantOk = false;
                const int question = parts.value(0).toInt(&questionOk);
                const int variant = parts.value(1).toInt(&variantOk);
                if (parts.size() != 2 || !questionOk || !variantOk)
                    throw AppError(QStringLiteral("Неверный ответ «%1»: нужен вид вопрос=вариант").arg(pair));
                options.answers.insert(question, variant);
            }
        } else if (argument == u"--seconds" && hasValue) {
            bool ok = false;
            options.seconds = arguments[++i].toInt(&ok);
            // A non-number or a negative count is rejected; zero is allowed.
            if (!ok || options.seconds < 0)
                throw AppError(QStringLiteral("Неверное число секунд «%1»").arg(arguments[i]));
        } else if (argument == u"--record" && i + 2 < arguments.size()) {
            options.learner.emplace(arguments[i + 1], arguments[i + 2]);
            i += 2;
        } else if (argument == u"--timeout") {
            options.timeOut = true;
        } else if (options.path.isEmpty() && !argument.startsWith(u"--")) {
            options.path = argument;
        } else {
            throw AppError(QStringLiteral("Неизвестный параметр «%1»").arg(argument));
        }
    }
    if (options.path.isEmpty())
        throw AppError(QStringLiteral("Не указан файл теста"));
    return options;
}

// The run reports failures in view().error instead of throwing. This is called after every step so
// the run stops at the first error.
void requireNoError(const TTestRun &run, const QString &path)
{
    if (!run.view().error.isEmpty())
        throw fileError(path, run.view().error);
}

// Control characters and characters that show nothing are written as escapes, so that a value
// holding a line break cannot show as a line of its own.
QString shown(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        const auto category = c.category();
        if (c == u'\r')
            result += u"\\r"_qs;
        else if (c == u'\n')
            result += u"\\n"_qs;
        else if (c == u'\t')
            result += u"\\t"_qs;
        else if (category == QChar::Other_Control || category == QChar::Other_Format
                 || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            result += u"\\u%1"_qs.arg(uint(c.unicode()), 4, 16, QChar(u'0'));
        else
            result += c;
    }
    return result;
}

// Every unread section line is called a repeated section. Unread key lines are told apart by
// reach: Repeated, or outside any section or in a repeated section.
QString unreadNote(const ProfileLine &line)
{
    using Reach = ProfileLine::Reach;
    if (line.reach == Reach::Read)
        return {};
    if (line.kind == ProfileLine::Kind::Section)
        return u"   ; повторный раздел: читается только первый раздел с этим именем"_qs;
    if (line.reach == Reach::Repeated)
        return u"   ; повторный ключ: читается только первый ключ с этим именем"_qs;
    return u"   ; не читается: ключ вне раздела или в повторном разделе"_qs;
}

}

AppError fileError(const QString &path, const QString &message)
{
    return AppError(u"%1: %2"_qs.arg(QDir::toNativeSeparators(path), message));
}

int testShow(const QString &path, QTextStream &out)
{
    // Names are only decoded, while values are first passed through ShiftChars with
    // TestFileReading. The values therefore appear as the test reader sees them.
    const ProfileFile file(path, InputLimits::FileKind::Test);
    if (!file.exists())
        throw fileError(path, u"файл теста не найден"_qs);
    file.visit([&](const ProfileLine &line) {
        const QString name = shown(Cp1251::decode(line.name));
        if (line.kind == ProfileLine::Kind::Section)
            out << u'[' << name << u']';
        else
            out << name << u'=' << shown(Cp1251::decode(ShiftChars(line.value, Shift::TestFileReading)));
        out << unreadNote(line) << u'\n';
    });
    return 0;
}

int testCheck(const QString &path, QTextStream &out)
{
    // Exit status 1 when any problem is found, each problem line prefixed by the path.
    const QList<TestProblem> problems = TestChecker::check(path);
    for (const TestProblem &problem : problems)
        out << QDir::toNativeSeparators(path) << u": "_qs << problem.line() << u'\n';
    if (problems.isEmpty())
        out << QStringLiteral("Ошибок не найдено") << u'\n';
    return problems.isEmpty() ? 0 : 1;
}

// What the run would refuse is refused before it starts, as test check reports it. Seconds past
// the test's limit are a time-out, which comes one second after the limit at the latest.
// The learner's file, which must be there: a result alone would make a learner without a password.
ProfileFile learnerFile(const QString &appDir, const QString &className, const QString &surname)
{
    // OpenUser returns a file object even for a learner who does not exist, hence the exists
    // check.
    const UserStore store(appDir);
    const ProfileFile file = store.OpenUser(className, surname);
    if (!file.exists())
        throw fileError(file.path(), u"такого ученика нет"_qs);
    return file;
}

// A test on paper has no time per question: the whole time stands in the result, 0 in each answer.
void recordPaperRun(TTestRun &run, ProfileFile &learner, const QString &title, const QString &resultText)
{
    // The answers are copied and their seconds set to 0 before recording.
    RunAnswers answers = run.answers();
    for (RunAnswer &answer : answers)
        answer.seconds = 0;
    const QString testPath = run.testPath();
    // The module is the folder two levels above the test: ".../Modules/Пример/Tests/Дроби.ini"
    // gives "Пример".
    const QString moduleFolder = QFileInfo(QFileInfo(testPath).absolutePath()).absolutePath();
    const QString module = QFileInfo(moduleFolder).fileName();
    ResultsStore(learner).RecordRun(module, title, resultText, SystemClock().now(), testPath, answers);
}

int testRun(const QString &appDir, const QStringList &arguments, QTextStream &out)
{
    const RunOptions options = parseRunOptions(arguments);
    std::optional<ProfileFile> learner;
    if (options.learner) {
        // Only a test inside a folder named Tests (in any case) may be recorded, because
        // recordPaperRun takes the module from that folder's parent.
        if (QFileInfo(options.path).absoluteDir().dirName().compare(u"Tests"_qs, Qt::CaseInsensitive) != 0)
            throw fileError(options.path, u"записать можно только тест из папки Tests модуля"_qs);
        learner.emplace(learnerFile(appDir, options.learner->first, options.learner->second));
    }
    const QString &path = options.path;
    QStringList refused;
    // Only problems with stopsRun refuse the run. The join separator repeats the path prefix, so
    // every refused line reads "path: problem".
    for (const TestProblem &problem : TestChecker::check(path)) {
        if (problem.stopsRun)
            refused.append(problem.line());
    }
    if (!refused.isEmpty())
        throw fileError(path, refused.join(u"\n"_qs + QDir::toNativeSeparators(path) + u": "_qs));

    SystemClock clock;
    SystemRandom drawn;
    FileOrder inFileOrder;
    // A recorded run draws questions in file order through FileOrder; an unrecorded run draws from
    // SystemRandom.
    TTestRun run(clock, learner ? static_cast<Random &>(inFileOrder) : drawn);
    if (learner) {
        // The callback captures run and learner by reference; both live until testRun returns.
        run.setRecorder([&](const QString &title, const QString &resultText) {
            recordPaperRun(run, *learner, title, resultText);
        });
    }
    run.Open(path);
    requireNoError(run, path);
    run.Confirm();
    requireNoError(run, path);
    // Ticks are capped at the limit plus one. With a 120-second limit and --seconds 500, 121 ticks
    // are sent and the run counts as timed out.
    const bool timedOut = options.timeOut || options.seconds > run.timeLimit();
    run.Ticks(qint32(std::min<qint64>(options.seconds, qint64(run.timeLimit()) + 1)));
    while (run.view().state == RunState::Answering) {
        const int question = run.currentQuestion();
        // A missing answer is allowed only on a time-out. The loop then stops and TimeOut below
        // ends the run.
        if (!options.answers.contains(question)) {
            if (timedOut)
                break;
            throw fileError(path, u"нет ответа на вопрос %1"_qs.arg(question));
        }
        run.Select(options.answers.value(question));
        // After Select, okEnabled false means the question has no variant with that number.
        if (!run.view().okEnabled)
            throw fileError(path, u"в вопросе %1 нет варианта %2"_qs.arg(question).arg(options.answers.value(question)));
        run.Confirm();
        requireNoError(run, path);
    }
    // Still answering here only when the loop broke on a time-out.
    if (run.view().state == RunState::Answering)
        run.TimeOut();
    requireNoError(run, path);
    out << run.view().text << u'\n';
    return 0;
}

int userAdd(const QString &appDir, const UserToAdd &user, QTextStream &err)
{
    const UserStore store(appDir);
    // Both names are checked before any file is touched; the first non-empty problem is thrown.
    for (const QString &problem : {UserStore::classNameProblem(user.className), UserStore::surnameProblem(user.surname)}) {
        if (!problem.isEmpty())
            throw AppError(problem);
    }
    if (!QFileInfo(store.usersFolder()).isDir())
        throw fileError(store.usersFolder(), u"папка пользователей не найдена"_qs);
    const QString existing = UserStore::userFile(store.classFolder(user.className), user.surname);
    // An existing learner is kept out unless --replace is given. With it, only the password is
    // rewritten and a note goes to err.
    if (QFileInfo::exists(existing)) {
        if (!user.replace)
            throw fileError(existing, u"такой ученик уже есть; чтобы заменить его пароль, добавьте --replace"_qs);
        err << QStringLiteral("Пароль заменён, результаты сохранены: ") << QDir::toNativeSeparators(existing) << u'\n';
    }
    // SetPassword writes into the class folder that MakeClassFolder returns.
    store.SetPassword(store.MakeClassFolder(user.className), user.surname, user.password);
    return 0;
}

}
