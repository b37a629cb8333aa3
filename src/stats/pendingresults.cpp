#include "pendingresults.h"

#include "apperror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

constexpr char fileKey[] = "File";
constexpr char sectionKey[] = "Section";
constexpr char keyKey[] = "Key";
constexpr char valueKey[] = "Value";

QString storeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}

const QString PendingResults::keptMessage =
    u"Результат сохранён на этом компьютере и будет записан в файл ученика, как только папка снова станет доступна."_qs;

PendingResults::PendingResults()
    : m_store(storeFolder() + u"/pending-results.ini"_qs)
{
}

bool PendingResults::keep(const Result &result)
{
    if (!QDir().mkpath(storeFolder()))
        return false;
    // One section a result, in the order they were kept, under a name no other result takes.
    const QByteArray id = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '-'
                          + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    try {
        m_store.modify([&](ProfileDocument &store) {
            store.setValue(id, fileKey, QFile::encodeName(result.learnerFile));
            store.setValue(id, sectionKey, result.section);
            store.setValue(id, keyKey, result.key);
            store.setValue(id, valueKey, result.value);
        });
    } catch (const AppError &) {
        return false;
    }
    return true;
}

void PendingResults::deliver()
{
    for (const QByteArray &id : m_store.ReadSections()) {
        const Result result = resultOf(id);
        ProfileFile learner(result.learnerFile);
        // Its folder not there (the share still away) or the learner gone: a file made now would
        // hold a result and no password.
        if (!learner.exists())
            continue;
        try {
            learner.modify([&](ProfileDocument &file) { file.setValue(result.section, result.key, result.value); });
            m_store.EraseSection(id);
        } catch (const AppError &) {
            // Kept for a later try; the learner was told when the result was made.
        }
    }
}

QList<PendingResults::Result> PendingResults::results() const
{
    QList<Result> all;
    for (const QByteArray &id : m_store.ReadSections())
        all.append(resultOf(id));
    return all;
}

PendingResults::Result PendingResults::resultOf(const QByteArray &id) const
{
    return {QFile::decodeName(m_store.ReadString(id, fileKey, {})), m_store.ReadString(id, sectionKey, {}),
            m_store.ReadString(id, keyKey, {}), m_store.ReadString(id, valueKey, {})};
}
