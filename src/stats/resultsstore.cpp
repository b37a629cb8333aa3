#include "resultsstore.h"

#include "cp1251.h"

ResultsStore::ResultsStore(ProfileFile &userFile)
    : m_userFile(userFile)
{
}

QString ResultsStore::entryKey(const QString &testTitle, const QDateTime &when)
{
    // Fixed formats, the Russian ones, whatever the machine's locale.
    return u'(' + testTitle + u' ' + when.toString(u"HH:mm:ss") + u' ' + when.toString(u"dd.MM.yyyy") + u')';
}

void ResultsStore::RecordResult(const QString &moduleName, const QString &testTitle, const QString &resultLine,
                                const QDateTime &when)
{
    m_userFile.WriteString(Cp1251::encode(moduleName), Cp1251::encode(entryKey(testTitle, when)),
                           Cp1251::encode(resultLine));
}

QStringList ResultsStore::resultModules() const
{
    QStringList modules;
    const QList<QByteArray> sections = m_userFile.ReadSections();
    for (qsizetype i = 1; i < sections.size(); ++i)
        modules.append(Cp1251::decode(sections[i]));
    return modules;
}

QList<ResultEntry> ResultsStore::entries(const QString &moduleName) const
{
    QList<ResultEntry> result;
    for (const ProfileEntry &entry : m_userFile.ReadSectionValues(Cp1251::encode(moduleName)))
        result.append({Cp1251::decode(entry.key), Cp1251::decode(entry.value)});
    return result;
}
