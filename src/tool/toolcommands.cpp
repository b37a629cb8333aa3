#include "toolcommands.h"

#include "apperror.h"
#include "clock.h"
#include "cp1251.h"
#include "profilefile.h"
#include "random.h"
#include "shiftchars.h"
#include "testchecker.h"
#include "testrun.h"
#include "userstore.h"

#include <QMap>

namespace ToolCommands {

namespace {

struct RunOptions
{
    QString path;
    QMap<int, int> answers;
    int seconds = 0;
    bool timeOut = false;
};

RunOptions parseRunOptions(const QStringList &arguments)
{
    RunOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--answers" && hasValue) {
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
            if (!ok || options.seconds < 0)
                throw AppError(QStringLiteral("Неверное число секунд «%1»").arg(arguments[i]));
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

void requireNoError(const TTestRun &run)
{
    if (!run.view().error.isEmpty())
        throw AppError(run.view().error);
}

}

int testShow(const QString &path, QTextStream &out)
{
    const ProfileFile file(path);
    if (!file.exists())
        throw AppError(QStringLiteral("Cannot open file %1").arg(path));
    for (const QByteArray &section : file.ReadSections()) {
        out << QChar(u'[') << Cp1251::decode(section) << QStringLiteral("]\n");
        for (const ProfileEntry &entry : file.ReadSectionValues(section))
            out << Cp1251::decode(entry.key) << u'=' << Cp1251::decode(ShiftChars(entry.value, Shift::TestFileReading))
                << u'\n';
    }
    return 0;
}

int testCheck(const QString &path, QTextStream &out)
{
    const QStringList problems = TestChecker::check(path);
    for (const QString &problem : problems)
        out << problem << u'\n';
    if (problems.isEmpty())
        out << QStringLiteral("Ошибок не найдено") << u'\n';
    return problems.isEmpty() ? 0 : 1;
}

int testRun(const QStringList &arguments, QTextStream &out)
{
    const RunOptions options = parseRunOptions(arguments);
    SystemClock clock;
    SystemRandom random;
    TTestRun run(clock, random);
    run.Open(options.path);
    requireNoError(run);
    run.Confirm();
    requireNoError(run);
    for (int second = 0; second < options.seconds; ++second)
        run.Tick();
    while (run.view().state == RunState::Answering) {
        const int question = run.currentQuestion();
        if (!options.answers.contains(question)) {
            if (options.timeOut)
                break;
            throw AppError(QStringLiteral("Нет ответа на вопрос %1").arg(question));
        }
        run.Select(options.answers.value(question));
        if (!run.view().okEnabled)
            throw AppError(QStringLiteral("В вопросе %1 нет варианта %2").arg(question).arg(options.answers.value(question)));
        run.Confirm();
        requireNoError(run);
    }
    if (run.view().state == RunState::Answering)
        run.TimeOut();
    requireNoError(run);
    out << run.view().text << u'\n';
    return 0;
}

int userAdd(const QString &appDir, const QString &className, const QString &surname, const QString &password,
            QTextStream &err)
{
    const UserStore store(appDir);
    for (const QString &problem : {UserStore::classNameProblem(className), UserStore::surnameProblem(surname)}) {
        if (!problem.isEmpty())
            throw AppError(problem);
    }
    if (store.ListUsers(className).contains(surname))
        err << QStringLiteral("Пользователь уже есть: пароль заменён, результаты сохранены") << u'\n';
    store.SetPassword(store.MakeClassFolder(className), surname, password);
    return 0;
}

}
