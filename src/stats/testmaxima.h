#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The most points each test of an installation gives, as its file says now: the best variant of
// each question, summed up. Results name a test by its title, so a module's tests are found by the
// titles their files hold. A title that two files share, or a question without variants, gives no
// maximum. Each module's folder is read once.
class TestMaxima
{
public:
    explicit TestMaxima(const QString &appDir);

    std::optional<qint32> of(const QString &module, const QString &title);

private:
    using Titles = QHash<QString, std::optional<qint32>>;
    Titles read(const QString &module) const;

    QString m_appDir;
    QHash<QString, Titles> m_modules;
};
