/*
 * Makes a bank file into a test file. readBankFile() decodes and parses the bank, and
 * requireQuestions() refuses a bank with nothing to keep. writeTest() checks the options and the
 * target path, then builds the test with toTest() and writes it. importFile() chains these steps.
 * Every refusal throws before TestContent::write() is reached.
 */
#include "questionimport.h"

#include "aikenreader.h"
#include "apperror.h"
#include "fivepointscale.h"
#include "giftreader.h"
#include "inputlimits.h"
#include "pointscale.h"
#include "textfile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace QuestionImport {

namespace {

constexpr qint32 secondsPerQuestion = 60;

QByteArray readAll(const QString &path)
{
    // A directory or a missing path is refused here, with the "Cannot open file" message, before
    // InputLimits reads anything.
    if (!QFileInfo(path).isFile())
        throw AppError(u"Cannot open file %1"_qs.arg(path));
    return InputLimits::readFile(path, InputLimits::FileKind::Text);
}

void requireTime(const Options &options)
{
    // A time left unset is allowed; only an explicit negative one is refused.
    if (options.seconds && *options.seconds < 0)
        throw AppError(u"Время теста не может быть отрицательным: %1"_qs.arg(*options.seconds));
}

QStringList describedLines(const QList<SkippedQuestion> &skipped)
{
    QStringList lines;
    for (const SkippedQuestion &question : skipped)
        lines.append(question.describe());
    return lines;
}

}

QStringList Report::skippedLines() const
{
    return describedLines(skipped);
}

Format formatOf(const QString &bankPath, const QString &text)
{
    static const QRegularExpression answerLine(u"^\\s*ANSWER\\s*:"_qs,
                                               QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    // A ".gift" suffix in any case decides GIFT without looking at the text. Otherwise, any line
    // that begins with "ANSWER:", ignoring case and leading white space, makes the bank Aiken.
    if (QFileInfo(bankPath).suffix().compare(u"gift", Qt::CaseInsensitive) == 0)
        return Format::Gift;
    return answerLine.match(text).hasMatch() ? Format::Aiken : Format::Gift;
}

QuestionBank readBank(const QString &text, Format format)
{
    return format == Format::Gift ? GiftReader::read(text) : AikenReader::read(text);
}

int pointsPerQuestion(const QuestionBank &bank)
{
    QList<double> weights;
    for (const BankQuestion &question : bank.questions) {
        for (const BankVariant &variant : question.variants)
            weights.append(variant.weight);
    }
    return PointScale::smallest(weights);
}

TestContent toTest(const QuestionBank &bank, const QString &title, qint32 seconds)
{
    // The scale is taken over every variant of every question, so a single 25 % answer anywhere
    // makes each question worth 4 points.
    const int scale = pointsPerQuestion(bank);

    TestContent test;
    test.title = title;
    test.seconds = seconds;
    // The maximum is questions times scale: 10 questions at scale 4 give 40, so grade 5 starts at
    // (40·85+99)/100 = 34.
    test.levels = FivePointScale::levels(qint32(bank.questions.size()) * scale);
    for (const BankQuestion &question : bank.questions) {
        TestContent::Question written;
        written.text = question.text;
        for (const BankVariant &variant : question.variants)
            written.variants.append({variant.text, PointScale::points(variant.weight, scale)});
        test.questions.append(written);
    }
    return test;
}

QuestionBank readBankFile(const QString &bankPath, std::optional<Format> format)
{
    const QString text = TextFile::decode(readAll(bankPath));
    // An explicit format wins; value_or still evaluates formatOf() either way.
    return readBank(text, format.value_or(formatOf(bankPath, text)));
}

void requireQuestions(const QuestionBank &bank, const QString &bankPath)
{
    if (!bank.questions.isEmpty())
        return;
    const QStringList message{u"В файле %1 нет вопросов, которые можно перенести в тест: нужен выбор одного ответа из вариантов."_qs
                                  .arg(QFileInfo(bankPath).fileName())};
    // The first line names the bank file, followed by one describe() line per skipped question.
    throw AppError((message + describedLines(bank.skipped)).join(u'\n'));
}

Report writeTest(const QuestionBank &bank, const QString &bankPath, const QString &testPath, const Options &options)
{
    requireTime(options);
    requireQuestions(bank, bankPath);
    // With `replace` set, an existing file is overwritten; without it, the check runs before
    // anything is built.
    if (!options.replace && QFileInfo::exists(testPath))
        throw AppError(u"Файл %1 уже существует"_qs.arg(testPath));

    Report report;
    report.testPath = testPath;
    report.imported = int(bank.questions.size());
    report.skipped = bank.skipped;
    report.pointsPerQuestion = pointsPerQuestion(bank);
    // completeBaseName drops only the last suffix, so "bank.v2.gift" gives the title "bank.v2".
    const QString title = options.title.isEmpty() ? QFileInfo(bankPath).completeBaseName() : options.title;
    // The default time is 60 seconds per kept question, so 12 questions give 720.
    toTest(bank, title, options.seconds.value_or(secondsPerQuestion * report.imported)).write(testPath);
    return report;
}

Report importFile(const QString &bankPath, const QString &testPath, const Options &options)
{
    requireTime(options);  // before the bank is read
    return writeTest(readBankFile(bankPath, options.format), bankPath, testPath, options);
}

}
