#include "answerjournal.h"

#include "apperror.h"
#include "cp1251.h"
#include "inputlimits.h"
#include "profilefile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

const QByteArray moduleKey = Cp1251::encode(u"Модуль"_qs);
const QByteArray testKey = Cp1251::encode(u"Тест"_qs);
const QByteArray titleKey = Cp1251::encode(u"Название"_qs);
const QByteArray printKey = Cp1251::encode(u"Отпечаток"_qs);
constexpr QStringView learnerSuffix = u".ini";
constexpr QStringView escapedPercent = u"%25";
constexpr QStringView escapedDot = u"%2E";

QByteArray answerText(const RunAnswer &answer)
{
    return QByteArray::number(answer.question) + ' ' + QByteArray::number(answer.variant) + ' '
           + QByteArray::number(answer.points) + ' ' + QByteArray::number(answer.seconds);
}

std::optional<RunAnswer> answerOf(const QByteArray &text)
{
    const QList<QByteArray> fields = text.simplified().split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    const RunAnswer answer{fields[0].toInt(&ok[0]), fields[1].toInt(&ok[1]), fields[2].toInt(&ok[2]),
                           fields[3].toInt(&ok[3])};
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || answer.question < 1 || answer.variant < 0 || answer.seconds < 0)
        return std::nullopt;
    return answer;
}

bool isOrdinal(const QByteArray &key)
{
    bool ok = false;
    return key.toInt(&ok) > 0 && ok;
}

// Lines that are neither a section header, nor a key line, nor blank or a comment: the document
// keeps them and shows them to nobody.
int strayLines(const QByteArray &bytes)
{
    int stray = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty() && !text.startsWith('[') && !text.startsWith(';') && !text.startsWith('#')
            && !text.contains('=') && !text.startsWith("\xEF\xBB\xBF"))
            ++stray;
    }
    return stray;
}

// A run being read, with the lines it took, which are lost with it when it lacks its module or test.
struct RunLines
{
    JournalRun run;
    int lines = 0;
    bool open = false;
};

void close(RunLines &current, AnswerJournal::Reading &reading)
{
    if (!current.open)
        return;
    if (current.run.module.isEmpty() || current.run.testFile.isEmpty())
        reading.skippedLines += current.lines;
    else
        reading.runs.append(current.run);
    current = RunLines();
}

void readKey(const ProfileLine &line, RunLines &current, AnswerJournal::Reading &reading)
{
    const QByteArray key = Cp1251::foldCase(line.name);
    JournalRun &run = current.run;
    if (key == Cp1251::foldCase(moduleKey)) {
        run.module = Cp1251::decode(line.value);
    } else if (key == Cp1251::foldCase(testKey)) {
        run.testFile = Cp1251::decode(line.value);
    } else if (key == Cp1251::foldCase(titleKey)) {
        run.title = Cp1251::decode(line.value);
    } else if (key == Cp1251::foldCase(printKey)) {
        run.testPrint = line.value;
    } else if (const auto answer = isOrdinal(key) ? answerOf(line.value) : std::nullopt) {
        run.answers.append(*answer);
    } else {
        ++reading.skippedLines;
        return;
    }
    ++current.lines;
}

QString escapedStem(const QString &stem)
{
    QString escaped;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        if (stem[i] == u'%')
            escaped += escapedPercent;
        else if (stem[i] == u'.' && stem.mid(i).startsWith(learnerSuffix, Qt::CaseInsensitive))
            escaped += escapedDot;
        else
            escaped += stem[i];
    }
    return escaped;
}

}

AnswerJournal::AnswerJournal(const QString &learnerFile)
    : m_path(pathFor(learnerFile))
{
}

QString AnswerJournal::pathFor(const QString &learnerFile)
{
    const qsizetype folderEnd = learnerFile.lastIndexOf(u'/') + 1;
    QString stem = learnerFile.mid(folderEnd);
    if (stem.endsWith(learnerSuffix, Qt::CaseInsensitive))
        stem.chop(learnerSuffix.size());
    return learnerFile.left(folderEnd) + escapedStem(stem) + suffix.toString();
}

QString AnswerJournal::learnerOf(const QString &journalFileName)
{
    QString stem = journalFileName;
    if (stem.endsWith(suffix, Qt::CaseInsensitive))
        stem.chop(suffix.size());
    QString learner;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        const QStringView rest = QStringView(stem).mid(i);
        if (rest.startsWith(escapedPercent, Qt::CaseInsensitive)) {
            learner += u'%';
            i += escapedPercent.size() - 1;
        } else if (rest.startsWith(escapedDot, Qt::CaseInsensitive)) {
            learner += u'.';
            i += escapedDot.size() - 1;
        } else {
            learner += stem[i];
        }
    }
    return learner;
}

QByteArray AnswerJournal::printOf(const QString &testPath)
{
    try {
        const QByteArray bytes = InputLimits::readFile(testPath, InputLimits::FileKind::Test);
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16);
    } catch (const AppError &) {
        return {};  // no test to tell an edit by: every later one reads as changed
    }
}

void AnswerJournal::record(const JournalRun &run)
{
    const QByteArray section = Cp1251::encode(run.key);
    ProfileFile(m_path).modify([&](ProfileDocument &journal) {
        journal.eraseSection(section);
        journal.setValue(section, moduleKey, Cp1251::encode(run.module));
        journal.setValue(section, testKey, Cp1251::encode(run.testFile));
        journal.setValue(section, titleKey, Cp1251::encode(run.title));
        journal.setValue(section, printKey, run.testPrint);
        for (qsizetype i = 0; i < run.answers.size(); ++i)
            journal.setValue(section, QByteArray::number(i + 1), answerText(run.answers[i]));
    });
}

AnswerJournal::Reading AnswerJournal::read() const
{
    if (!QFileInfo(m_path).isFile())
        return {};
    return parse(InputLimits::readFile(m_path, InputLimits::FileKind::Profile));
}

AnswerJournal::Reading AnswerJournal::parse(const QByteArray &bytes)
{
    Reading reading;
    reading.skippedLines = strayLines(bytes);
    RunLines current;
    ProfileDocument::parse(bytes).visit([&](const ProfileLine &line) {
        if (line.kind == ProfileLine::Kind::Section) {
            close(current, reading);
            if (line.reach != ProfileLine::Reach::Read) {
                ++reading.skippedLines;
                return;
            }
            current.open = true;
            current.lines = 1;
            current.run.key = Cp1251::decode(line.name);
            return;
        }
        if (line.reach != ProfileLine::Reach::Read || !current.open)
            ++reading.skippedLines;
        else
            readKey(line, current, reading);
    });
    close(current, reading);
    return reading;
}
