/*
 * Checks ResultsStore, which records test results as key=value entries under module sections of a
 * learner's profile file and reads them back by module. init gives every case a fresh file holding
 * only an Options section. Each case then records results at fixed moments and compares
 * resultModules and entries, the raw file bytes, or the AppError and pending result left when the
 * file cannot be written.
 */
#include "accountdata.h"
#include "apperror.h"
#include "cp1251.h"
#include "resultsstore.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class ResultsStoreTest : public QObject
{
    Q_OBJECT

private:
    // Holds the results kept on this computer; the last case reads them back through pending().
    AccountData m_accountData;
    QTemporaryDir m_dir;
    QString m_path;
    // Every moment falls on one fixed day, so keys differ only by the clock time given.
    static QDateTime at(int hour, int minute, int second)
    {
        return QDateTime(QDate(2026, 12, 6), QTime(hour, minute, second));
    }

private Q_SLOTS:
    void init();
    void keysUseFixedFormats();
    void entriesGroupByModuleInOrder();
    void sameMomentReplacesInPlace();
    void awkwardTitlesAndModulesReadBack_data();
    void awkwardTitlesAndModulesReadBack();
    void unwritableFileKeepsTheResultHere();
};

// Runs before each case: removing the file first and then writing Options/Password gives every
// case the same start, a file whose first section is not a result module.
void ResultsStoreTest::init()
{
    m_path = m_dir.filePath(QStringLiteral("Иванов.ini"));
    QFile::remove(m_path);
    ProfileFile(m_path).WriteString("Options", "Password", "x");
}

void ResultsStoreTest::keysUseFixedFormats()
{
    // The key must not follow the default locale: with US English set, the time stays 24-hour
    // (midnight is 00:00:00, not 12 AM) and the date keeps dd.MM.yyyy.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(ResultsStore::entryKey(u"Дроби"_qs, at(14, 5, 9)), u"(Дроби 14:05:09 06.12.2026)"_qs);
    QCOMPARE(ResultsStore::entryKey(u"Ночной"_qs, at(0, 0, 0)), u"(Ночной 00:00:00 06.12.2026)"_qs);
}

void ResultsStoreTest::entriesGroupByModuleInOrder()
{
    ProfileFile file(m_path);
    ResultsStore store(file);
    QVERIFY(store.resultModules().isEmpty());
    store.RecordResult(u"Алгебра 7"_qs, u"Дроби"_qs, u"Результаты тестирования: Всего 7 баллов"_qs, at(14, 5, 9));
    store.RecordResult(u"Геометрия"_qs, u"Углы"_qs, u"Всего 1 балл"_qs, at(14, 10, 0));
    // A result for a module already present joins that module, so modules keep first-recorded
    // order and entries keep recording order.
    store.RecordResult(u"Алгебра 7"_qs, u"Дроби"_qs, u"Всего 9 баллов"_qs, at(14, 31, 40));
    QCOMPARE(store.resultModules(), (QStringList{u"Алгебра 7"_qs, u"Геометрия"_qs}));
    QCOMPARE(store.entries(u"Алгебра 7"_qs),
             (QList<ResultEntry>{{u"(Дроби 14:05:09 06.12.2026)"_qs, u"Результаты тестирования: Всего 7 баллов"_qs},
                                 {u"(Дроби 14:31:40 06.12.2026)"_qs, u"Всего 9 баллов"_qs}}));
    // Plain text, not scrambled: another program can read the results.
    QFile raw(m_path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains(Cp1251::encode(u"(Дроби 14:05:09 06.12.2026)=Результаты тестирования"_qs)));
}

void ResultsStoreTest::sameMomentReplacesInPlace()
{
    ProfileFile file(m_path);
    ResultsStore store(file);
    // Same title and same moment give the same key, so the third call replaces the first value
    // where it stood; another title at that moment is a separate entry after it.
    store.RecordResult(u"М"_qs, u"Т"_qs, u"первый"_qs, at(9, 0, 0));
    store.RecordResult(u"М"_qs, u"Другой"_qs, u"второй"_qs, at(9, 0, 0));
    store.RecordResult(u"М"_qs, u"Т"_qs, u"позже"_qs, at(9, 0, 0));
    QCOMPARE(store.entries(u"М"_qs), (QList<ResultEntry>{{u"(Т 09:00:00 06.12.2026)"_qs, u"позже"_qs},
                                                        {u"(Другой 09:00:00 06.12.2026)"_qs, u"второй"_qs}}));
}

void ResultsStoreTest::awkwardTitlesAndModulesReadBack_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("title");
    QTest::newRow("equals sign in title") << u"Алгебра"_qs << u"a=b"_qs;
    QTest::newRow("bracket in module") << u"Модуль [2]"_qs << u"Тест"_qs;
    QTest::newRow("outside the code page") << u"Ελληνικά"_qs << u"Ωμέγα"_qs;
}

void ResultsStoreTest::awkwardTitlesAndModulesReadBack()
{
    QFETCH(QString, module);
    QFETCH(QString, title);
    ProfileFile file(m_path);
    ResultsStore store(file);
    // Entries of a neighbouring module go before and after the awkward one, so a title or module
    // that broke the file layout would show in its entries or in the password read at the end.
    store.RecordResult(u"Сосед"_qs, u"Т"_qs, u"до"_qs, at(8, 0, 0));
    store.RecordResult(module, title, u"Всего 3 балла"_qs, at(9, 0, 0));
    store.RecordResult(u"Сосед"_qs, u"Т"_qs, u"после"_qs, at(10, 0, 0));
    QCOMPARE(store.resultModules(), (QStringList{u"Сосед"_qs, module}));
    QCOMPARE(store.entries(module), (QList<ResultEntry>{{u'(' + title + u" 09:00:00 06.12.2026)"_qs, u"Всего 3 балла"_qs}}));
    QCOMPARE(store.entries(u"Сосед"_qs).size(), 2);
    QCOMPARE(file.ReadString("Options", "Password", ""), QByteArray("x"));
}

// The result is not lost: it waits on this computer, and says so.
void ResultsStoreTest::unwritableFileKeepsTheResultHere()
{
    const QString path = m_dir.filePath(QStringLiteral("missing/Петров.ini"));
    ProfileFile file(path);
    ResultsStore store(file);
    try {
        store.RecordResult(u"М"_qs, u"Т"_qs, u"x"_qs, at(9, 0, 0));
        QFAIL("a file in a missing folder was written");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"Unable to write to %1\n%2"_qs.arg(path, PendingResults::keptMessage));
    }
    QVERIFY(!file.exists());
    // The pending result holds the path, module and key as CP1251 bytes, and the value bytes.
    QCOMPARE(m_accountData.pending(), (QList<PendingResults::Result>{{path, Cp1251::encode(u"М"_qs),
                                                                      Cp1251::encode(u"(Т 09:00:00 06.12.2026)"_qs), "x"}}));
}

QTEST_GUILESS_MAIN(ResultsStoreTest)
#include "tst_resultsstore.moc"
