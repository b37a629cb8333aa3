/*
 * The tool's question-bank commands: importing GIFT or Aiken questions into a new test, and
 * writing a test out as GIFT text or as a PDF for printing. parseImport reads the import
 * arguments. File problems become AppError through ToolCommands::fileError. Both exports read the
 * test whole through readTest. Each command returns 0 when it does not throw.
 */
#include "questionbankcommands.h"

#include "giftwriter.h"
#include "questionimport.h"
#include "testprinter.h"
#include "testrun.h"
#include "toolcommands.h"

#include <QDir>
#include <QFileInfo>

namespace QuestionBankCommands {

namespace {

struct ImportArguments
{
    QString bankPath;
    QString testPath;
    QuestionImport::Options options;
};

// Only these exact lower-case names are known; any other name throws.
QuestionImport::Format formatNamed(const QString &name)
{
    if (name == u"gift")
        return QuestionImport::Format::Gift;
    if (name == u"aiken")
        return QuestionImport::Format::Aiken;
    throw AppError(u"Неизвестный формат «%1»: нужен gift или aiken"_qs.arg(name));
}

// Options may come in any order among the two file names. The first non-option argument is the
// bank and the second is the test. A third one, or an option missing its value, is refused as
// unknown. Options not given keep the defaults of QuestionImport::Options.
ImportArguments parseImport(const QStringList &arguments)
{
    ImportArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--format" && hasValue) {
            parsed.options.format = formatNamed(arguments[++i]);
        } else if (argument == u"--title" && hasValue) {
            parsed.options.title = arguments[++i];
        } else if (argument == u"--seconds" && hasValue) {
            bool ok = false;
            parsed.options.seconds = arguments[++i].toInt(&ok);
            // toInt rejects anything that is not a number, and negatives are refused as well:
            // "--seconds -5" throws, "--seconds 0" is kept.
            if (!ok || *parsed.options.seconds < 0)
                throw AppError(u"Неверное число секунд «%1»"_qs.arg(arguments[i]));
        } else if (argument == u"--replace") {
            parsed.options.replace = true;
        } else if (parsed.bankPath.isEmpty() && !argument.startsWith(u"--")) {
            parsed.bankPath = argument;
        } else if (parsed.testPath.isEmpty() && !argument.startsWith(u"--")) {
            parsed.testPath = argument;
        } else {
            throw AppError(u"Неизвестный параметр «%1»"_qs.arg(argument));
        }
    }
    // Testing the test path alone is enough, because it is filled only after the bank path.
    if (parsed.testPath.isEmpty())
        throw AppError(u"Нужны два файла: банк вопросов и новый файл теста"_qs);
    return parsed;
}

// The test read whole; the reader's errors do not all name the file, so each is told with its path.
TestContent readTest(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw ToolCommands::fileError(path, u"файл теста не найден"_qs);
    try {
        return TestContent::read(path);
    } catch (const AppError &error) {
        throw ToolCommands::fileError(path, error.message());
    }
}

}

int testImport(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const ImportArguments parsed = parseImport(arguments);
    // Both file checks come before anything is read, so a refusal writes nothing.
    if (!QFileInfo(parsed.bankPath).isFile())
        throw ToolCommands::fileError(parsed.bankPath, u"файл с вопросами не найден"_qs);
    if (!parsed.options.replace && QFileInfo::exists(parsed.testPath))
        throw ToolCommands::fileError(parsed.testPath, u"файл уже существует; чтобы заменить его, добавьте --replace"_qs);

    // What was left out is told whether or not a test is written.
    const QuestionBank bank = QuestionImport::readBankFile(parsed.bankPath, parsed.options.format);
    for (const SkippedQuestion &question : bank.skipped)
        err << QDir::toNativeSeparators(parsed.bankPath) << u": "_qs << question.describe() << u'\n';
    // No usable question: fails without writing a test, after the skipped ones have been listed.
    if (bank.questions.isEmpty())
        throw ToolCommands::fileError(parsed.bankPath, u"нет вопросов, которые можно перенести в тест: нужен выбор одного ответа из вариантов"_qs);
    const QuestionImport::Report report = QuestionImport::writeTest(bank, parsed.bankPath, parsed.testPath, parsed.options);
    // The word for points is picked by PluralForm from its three forms, according to the number of
    // points per question.
    out << u"%1: вопросов %2, пропущено %3, за полный ответ %4 %5"_qs
               .arg(QDir::toNativeSeparators(report.testPath))
               .arg(report.imported)
               .arg(report.skipped.size())
               .arg(report.pointsPerQuestion)
               .arg(TTestRun::PluralForm(report.pointsPerQuestion, u"балл"_qs, u"балла"_qs, u"баллов"_qs))
        << u'\n';
    return 0;
}

int exportGift(const QString &testPath, QTextStream &out)
{
    out << GiftWriter::text(readTest(testPath));
    return 0;
}

int pdf(const QString &testPath, const QString &pdfPath, QTextStream &err)
{
    // The printer looks for pictures in the test's own folder. Each problem it returns is written
    // with the test's path, and the status stays 0.
    const QStringList problems = TestPrinter::print(readTest(testPath), QFileInfo(testPath).absolutePath(), pdfPath);
    for (const QString &problem : problems)
        err << QDir::toNativeSeparators(testPath) << u": "_qs << problem << u'\n';
    return 0;
}

}
