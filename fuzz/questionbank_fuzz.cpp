// Any bytes read as a GIFT or an Aiken question bank give questions a test can hold and skipped
// questions with lines of the text, never a crash or a hang; and a test made of them comes back
// the same through a GIFT export and a new import.

#include "aikenreader.h"
#include "fuzzcheck.h"
#include "giftreader.h"
#include "giftwriter.h"
#include "questionimport.h"
#include "textfile.h"

#include <QGuiApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void checkBank(const QuestionBank &bank, qsizetype lineCount)
{
    require(bank.questions.size() <= QuestionBank::maximumQuestions, "at most 255 questions");
    for (const BankQuestion &question : bank.questions) {
        require(question.variants.size() <= QuestionBank::maximumVariants, "at most 254 variants");
        bool right = false;
        for (const BankVariant &variant : question.variants) {
            require(std::isfinite(variant.weight) && variant.weight >= -100 && variant.weight <= 100, "weights within 100 %");
            require(!variant.text.contains(u'\n') && !variant.text.contains(u'\r'), "variants of one line");
            right = right || variant.weight >= 100;
        }
        require(right, "a right variant in every question");
        require(!question.text.contains(u'\n') && !question.text.contains(u'\r'), "questions of one line");
        require(question.line >= 1 && question.line <= lineCount, "a question's line in the text");
    }
    for (const SkippedQuestion &skipped : bank.skipped)
        require(skipped.line >= 1 && skipped.line <= lineCount, "a skipped question's line in the text");
}

// Points that were rounded cannot come back as they were; the others must.
bool exact(const QuestionBank &bank, const TestContent &test, int scale)
{
    for (qsizetype q = 0; q < bank.questions.size(); ++q) {
        for (qsizetype v = 0; v < bank.questions[q].variants.size(); ++v) {
            if (std::abs(bank.questions[q].variants[v].weight * scale / 100 - test.questions[q].variants[v].points) > 0.01)
                return false;
        }
    }
    return true;
}

void checkTest(const QuestionBank &bank)
{
    if (bank.questions.isEmpty())
        return;
    const int scale = QuestionImport::pointsPerQuestion(bank);
    const TestContent test = QuestionImport::toTest(bank, u"Тест"_qs, 60);
    for (qsizetype l = 1; l < test.levels.size(); ++l)
        require(test.levels[l].minimum <= test.levels[l - 1].minimum, "levels best first");
    if (!exact(bank, test, scale))
        return;
    const QuestionBank again = GiftReader::read(GiftWriter::text(test));
    require(again.skipped.isEmpty(), "an exported test imports whole");
    require(QuestionImport::toTest(again, u"Тест"_qs, 60).questions == test.questions, "an exported test comes back the same");
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Markdown and HTML are read by Qt's text document, which wants an application for its fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = TextFile::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const qsizetype lineCount = std::max<qsizetype>(1, TextFile::lines(text).size());
    for (const QuestionBank &bank : {GiftReader::read(text), AikenReader::read(text)}) {
        checkBank(bank, lineCount);
        checkTest(bank);
    }
    return 0;
}
