#pragma once

// Where a demo installs its made-up installation: the folder given on its command line, or else a
// temporary folder removed at the end. scripts/screenshot-guide.sh gives /opt/orbikan inside a
// mount namespace of the demo's own, so that the guide's pictures show the folder the package
// installs to and never a temporary one.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <optional>

class DemoHome
{
public:
    // The folder given, or none for a temporary one.
    explicit DemoHome(const char *given)
    {
        if (given) {
            m_path = QDir::cleanPath(QString::fromLocal8Bit(given));
            QDir().mkpath(m_path);
        } else {
            m_temporary.emplace();
            m_path = m_temporary->path();
        }
    }

    // Without a trailing "/".
    const QString &path() const { return m_path; }

private:
    std::optional<QTemporaryDir> m_temporary;
    QString m_path;
};
