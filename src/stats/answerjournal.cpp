#include "answerjournal.h"

#include "apperror.h"
#include "cp1251.h"
#include "inputlimits.h"
#include "namehashes.h"
#include "profilefile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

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

// Whole non-negative or negative decimal numbers separated by single spaces, read without copying:
// a school's journals hold millions of them.
std::optional<qint32> numberAt(QByteArrayView text, qsizetype &at)
{
    const qsizetype start = at;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    qint64 value = 0;
    const qsizetype digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value <= std::numeric_limits<qint32>::max())
        value = value * 10 + (text[at++] - '0');
    if (at == digits || value > std::numeric_limits<qint32>::max() || (at < text.size() && text[at] != ' ')) {
        at = start;
        return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

std::optional<RunAnswer> answerOf(QByteArrayView text)
{
    qsizetype at = 0;
    const auto next = [&text, &at](bool first) -> std::optional<qint32> {
        if (!first && (at >= text.size() || text[at++] != ' '))
            return std::nullopt;
        return numberAt(text, at);
    };
    // Read field by field: numbers gathered in an array were read back as one wide value, which
    // waited for the four narrow writes before it.
    const std::optional<qint32> question = next(true);
    const std::optional<qint32> variant = question ? next(false) : std::nullopt;
    const std::optional<qint32> points = variant ? next(false) : std::nullopt;
    const std::optional<qint32> seconds = points ? next(false) : std::nullopt;
    if (!seconds || at != text.size() || *question < 1 || *variant < 0 || *seconds < 0)
        return std::nullopt;
    return RunAnswer{*question, *variant, *points, *seconds};
}

// The number of an answer's key ("1", "2"...), none for any other key; 0 for a number past qint32,
// as QByteArray::toInt gives.
std::optional<qint32> ordinalOf(QByteArrayView key)
{
    if (key.isEmpty() || key[0] == '0')
        return std::nullopt;
    qint64 value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min<qint64>(value * 10 + (c - '0'), qint64(std::numeric_limits<qint32>::max()) + 1);
    }
    return value > std::numeric_limits<qint32>::max() ? 0 : qint32(value);
}

// A run being read, with the lines it took, which are lost with it when it lacks its module or test,
// and the names it has read: a later line of the same name is one no read would see. The answers
// of all runs of the journal go into one block, which the runs share once it is read.
struct RunLines
{
    JournalRun run;
    int lines = 0;
    bool open = false;
    QList<qint32> ordinals;     // in the order read; they rise in every journal this system writes
    unsigned namedKeys = 0;     // a bit for each of the named keys read
    QList<RunAnswer> answers;   // of every run kept so far, then of this one
    qsizetype firstAnswer = 0;  // this run's first in `answers`
    QList<std::pair<qsizetype, qsizetype>> parts;  // each kept run's first answer and count
};

void close(RunLines &current, AnswerJournal::Reading &reading)
{
    if (!current.open)
        return;
    if (current.run.module.isEmpty() || current.run.testFile.isEmpty()) {
        reading.skippedLines += current.lines;
        current.answers.resize(current.firstAnswer);
    } else {
        current.parts.append({current.firstAnswer, current.answers.size() - current.firstAnswer});
        reading.runs.append(std::move(current.run));
    }
    current.run = JournalRun();
    current.lines = 0;
    current.open = false;
    current.ordinals.clear();
    current.firstAnswer = current.answers.size();
    current.namedKeys = 0;
}

// Gives each run its part of the answers, once no more are added.
void shareAnswers(RunLines &current, AnswerJournal::Reading &reading)
{
    current.answers.squeeze();
    for (qsizetype i = 0; i < reading.runs.size(); ++i)
        reading.runs[i].answers = RunAnswers::part(current.answers, current.parts[i].first, current.parts[i].second);
}

// The named keys differ in length, so most lines are told apart without folding their case.
bool isKey(const QByteArray &name, const QByteArray &key)
{
    return name.size() == key.size() && (name == key || Cp1251::foldCase(name) == Cp1251::foldCase(key));
}

// The bytes themselves, not a view of the text being read.
QByteArray copied(const QByteArray &bytes)
{
    return QByteArray(bytes.constData(), bytes.size());
}

bool isNew(RunLines &current, qint32 ordinal)
{
    if (!current.ordinals.isEmpty() && ordinal <= current.ordinals.last() && current.ordinals.contains(ordinal))
        return false;
    current.ordinals.append(ordinal);
    return true;
}

bool isNew(RunLines &current, unsigned namedKey)
{
    const bool fresh = !(current.namedKeys & namedKey);
    current.namedKeys |= namedKey;
    return fresh;
}

// The texts and prints of a journal's runs, each decoded or copied once and then shared: a
// learner's runs name the same few modules and tests.
class Texts
{
public:
    QString of(const QByteArray &bytes) { return shared(m_decoded, bytes, Cp1251::decode); }
    QByteArray printOf(const QByteArray &bytes) { return shared(m_prints, bytes, copied); }

private:
    template <typename Value>
    static Value shared(QHash<QByteArray, Value> &kept, const QByteArray &bytes, Value (*make)(const QByteArray &))
    {
        const auto found = kept.constFind(bytes);
        if (found != kept.cend())
            return *found;
        return *kept.insert(copied(bytes), make(bytes));
    }

    QHash<QByteArray, QString> m_decoded;
    QHash<QByteArray, QByteArray> m_prints;
};

// The named keys of a run that hold text, each with its bit in RunLines::namedKeys.
struct TextKey
{
    const QByteArray &name;
    QString JournalRun::*field;
};
const TextKey textKeys[] = {{moduleKey, &JournalRun::module}, {testKey, &JournalRun::testFile}, {titleKey, &JournalRun::title}};
constexpr unsigned printBit = 1u << std::size(textKeys);

// Whether the key line was taken into the run.
bool readKey(const ProfileLine &line, RunLines &current, Texts &texts)
{
    JournalRun &run = current.run;
    // The numbered answers first: they are most of the lines.
    if (const std::optional<qint32> ordinal = ordinalOf(line.name)) {
        const std::optional<RunAnswer> answer = answerOf(line.value);
        if (!isNew(current, *ordinal) || !answer)
            return false;
        current.answers.append(*answer);
        return true;
    }
    for (unsigned i = 0; i < std::size(textKeys); ++i) {
        if (isKey(line.name, textKeys[i].name)) {
            if (!isNew(current, 1u << i))
                return false;
            run.*textKeys[i].field = texts.of(line.value);
            return true;
        }
    }
    if (!isKey(line.name, printKey) || !isNew(current, printBit))
        return false;
    run.testPrint = texts.printOf(line.value);
    return true;
}

// The runs of a journal; a section whose name isNewRun refuses is one no read sees.
AnswerJournal::Reading readRuns(const QByteArray &bytes, const std::function<bool(const QByteArray &name)> &isNewRun)
{
    AnswerJournal::Reading reading;
    RunLines current;
    Texts texts;
    const int stray = ProfileDocument::scan(bytes, [&](const ProfileLine &line) {
        if (line.kind == ProfileLine::Kind::Section) {
            close(current, reading);
            if (!isNewRun(line.name)) {  // a second section of one name, which no read sees
                ++reading.skippedLines;
                return;
            }
            current.open = true;
            current.lines = 1;
            current.run.key = Cp1251::decode(line.name);
            return;
        }
        if (line.reach == ProfileLine::Reach::Read && current.open && readKey(line, current, texts))
            ++current.lines;
        else
            ++reading.skippedLines;
    });
    close(current, reading);
    shareAnswers(current, reading);
    reading.skippedLines += stray;
    return reading;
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
    // Most journals name each run once; where two names may be one, the journal is read again,
    // each name kept to be compared.
    NameHashes hashes;
    Reading reading = readRuns(bytes, [&hashes](const QByteArray &name) {
        hashes.add(name);
        return true;
    });
    if (hashes.allDifferent())
        return reading;
    QSet<QByteArray> runKeys;  // folded, as the names of sections compare
    return readRuns(bytes, [&runKeys](const QByteArray &name) {
        const qsizetype before = runKeys.size();
        runKeys.insert(copied(Cp1251::foldCase(name)));
        return runKeys.size() != before;
    });
}
