// orbikan-tool: tests and users from the command line, for teachers and administrators.

#include "apperror.h"
#include "installation.h"
#include "lessoncommands.h"
#include "questionbankcommands.h"
#include "resultscommands.h"
#include "teachercommands.h"
#include "testeditcommands.h"
#include "toolcommands.h"

#include <QGuiApplication>
#include <QDir>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>

namespace {

// Written to the error stream whenever the arguments match no command.
const char16_t usage[] =
    u"Использование:\n"
    u"  orbikan-tool test show ФАЙЛ\n"
    u"  orbikan-tool test check ФАЙЛ\n"
    u"  orbikan-tool [--home ПАПКА] test run ФАЙЛ --answers 1=2,2=1,... --seconds S [--timeout]\n"
    u"      [--record КЛАСС ФАМИЛИЯ]   (записать результат и ответы ученику, как после теста на бумаге)\n"
    u"  orbikan-tool test new ФАЙЛ   (новый тест по шаблону)\n"
    u"  orbikan-tool test edit ФАЙЛ set РАЗДЕЛ КЛЮЧ ЗНАЧЕНИЕ | add-question N | remove-question N |\n"
    u"      add-level N | remove-level N | add-variant ВОПРОС ВАРИАНТ | remove-variant ВОПРОС ВАРИАНТ ...\n"
    u"  orbikan-tool test import ВОПРОСЫ.gift|ВОПРОСЫ.txt ТЕСТ.ini [--format gift|aiken] [--title НАЗВАНИЕ]\n"
    u"      [--seconds С] [--replace]   (вопросы GIFT или Aiken в новый тест; пропущенные вопросы — в поток ошибок;\n"
    u"      --replace заменяет тест, который уже есть)\n"
    u"  orbikan-tool test export-gift ФАЙЛ   (тест в формате GIFT)\n"
    u"  orbikan-tool test pdf ФАЙЛ ТЕСТ.pdf   (тест для печати, ответы на последней странице)\n"
    u"  orbikan-tool [--home ПАПКА] user add КЛАСС ФАМИЛИЯ [--replace]   (пароль читается со стандартного ввода;\n"
    u"      --replace заменяет пароль ученика, который уже есть)\n"
    u"  orbikan-tool [--home ПАПКА] teacher password   (пароль читается со стандартного ввода)\n"
    u"  orbikan-tool results export ПАПКА [--class КЛАСС] [--module МОДУЛЬ] [--test ТЕСТ] [--latest-best]\n"
    u"      [--comma]   (результаты всех учеников установки в ПАПКЕ, таблица CSV в UTF-8 с «;»,\n"
    u"      с --comma через запятую)\n"
    u"  orbikan-tool [--home ПАПКА] results questions МОДУЛЬ ТЕСТ [--class КЛАСС] [--from ДД.ММ.ГГГГ]\n"
    u"      [--to ДД.ММ.ГГГГ] [--comma]   (ответы на каждый вопрос теста, таблица CSV)\n"
    u"  orbikan-tool lesson text ФАЙЛ   (урок как простой текст: абзац в строке, ячейки через табуляцию)\n"
    u"  orbikan-tool lesson html ФАЙЛ   (урок как страница HTML с рисунками)\n"
    u"Папка установки: --home, иначе ORBIKAN_HOME, иначе папка программы.\n";

// The arguments as typed. Qt's own list drops a byte order mark before an argument, and a name
// that starts with one would pass for another; here it is kept, so that the name is refused.
QStringList typedArguments(int argc, char *argv[])
{
    QStringList arguments;
    // argv[0], the program itself, is skipped.
    for (int i = 1; i < argc; ++i) {
        // Each argument gets a new decoder, so no state carries over from the previous one.
        // ConvertInitialBom turns a leading byte order mark into a character instead of dropping
        // it.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        arguments.append(utf8.decode(QByteArrayView(argv[i])));
    }
    return arguments;
}

// Holds Qt's handler from before errorsOnly was installed; errorsOnly passes only critical and
// fatal messages on to it.
QtMessageHandler qtReport = nullptr;

void errorsOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtReport(type, context, message);
}

int run(QStringList arguments, QTextStream &out, QTextStream &err)
{
    // --home counts only as the first two arguments, before the group, and is removed so the
    // checks below find the group at index 0. The folder is made absolute with "/" appended:
    // "--home data" run in /srv gives "/srv/data/".
    QString appDir = Installation::folder();
    if (arguments.size() >= 2 && arguments[0] == u"--home") {
        appDir = QDir(arguments[1]).absolutePath() + u'/';
        arguments.remove(0, 2);
    }
    // value returns an empty string for a missing index, so a call with too few arguments falls
    // through to the usage text.
    const QString group = arguments.value(0);
    const QString command = arguments.value(1);
    // Commands with fixed arguments demand their exact count. import, run and results questions
    // pass everything after the command on and check it themselves.
    if (group == u"test" && command == u"show" && arguments.size() == 3)
        return ToolCommands::testShow(arguments[2], out);
    if (group == u"test" && command == u"check" && arguments.size() == 3)
        return ToolCommands::testCheck(arguments[2], out);
    if (group == u"test" && command == u"new" && arguments.size() == 3)
        return TestEditCommands::testNew(arguments[2]);
    if (group == u"test" && command == u"edit" && arguments.size() >= 4)
        return TestEditCommands::testEdit(arguments[2], arguments.mid(3));
    if (group == u"test" && command == u"import")
        return QuestionBankCommands::testImport(arguments.mid(2), out, err);
    if (group == u"test" && command == u"export-gift" && arguments.size() == 3)
        return QuestionBankCommands::exportGift(arguments[2], out);
    if (group == u"test" && command == u"pdf" && arguments.size() == 4)
        return QuestionBankCommands::pdf(arguments[2], arguments[3], err);
    if (group == u"test" && command == u"run")
        return ToolCommands::testRun(appDir, arguments.mid(2), out);
    // user add takes four arguments, or five when the fifth is --replace; any other fifth argument
    // falls through to the usage text.
    const bool replace = arguments.size() == 5 && arguments[4] == u"--replace";
    if (group == u"user" && command == u"add" && (arguments.size() == 4 || replace)) {
        // The password comes as one line from standard input, not from the argument list.
        QTextStream in(stdin);
        return ToolCommands::userAdd(appDir, {arguments[2], arguments[3], in.readLine(), replace}, err);
    }
    if (group == u"teacher" && command == u"password" && arguments.size() == 2) {
        QTextStream in(stdin);
        return TeacherCommands::setPassword(appDir, in.readLine(), out);
    }
    if (group == u"results" && command == u"export" && arguments.size() >= 3)
        return ResultsCommands::exportCsv(arguments.mid(2), out);
    if (group == u"results" && command == u"questions")
        return ResultsCommands::questionsCsv(appDir, arguments.mid(2), out);
    if (group == u"lesson" && command == u"text" && arguments.size() == 3)
        return LessonCommands::text(arguments[2], out);
    if (group == u"lesson" && command == u"html" && arguments.size() == 3)
        return LessonCommands::html(arguments[2], out);
    // No command matched: usage on the error stream, status 2.
    err << QString::fromUtf16(usage);
    return 2;
}

}

int main(int argc, char *argv[])
{
    // Printing lays text out in fonts, which takes a GUI application; the tool shows no window, so
    // it needs no display. What Qt says of the desktop session as it starts (a command line may
    // have none) is no message of the tool's; an error still is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The filtering handler is in place only while QGuiApplication starts. The previous handler is
    // restored right after, so later Qt messages reach it unfiltered.
    qtReport = qInstallMessageHandler(errorsOnly);
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(qtReport);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        // Standard output is flushed before returning and before any error is written, so normal
        // output comes first when both streams go to one place.
        const int status = run(typedArguments(argc, argv), out, err);
        out.flush();
        return status;
    } catch (const AppError &error) {
        out.flush();
        err << error.message() << u'\n';
        // An AppError from any command gives status 1, apart from 2 for a command line that
        // matched nothing.
        return 1;
    }
}
