#pragma once

// A disk of a few hundred kilobytes mounted on a folder (a tmpfs), which a test fills to the last
// block. Mounting needs root; where it is refused, mounted() is false and reason() says why.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

class SmallDisk
{
public:
    explicit SmallDisk(const QString &folder)
        : m_folder(folder), m_nativeFolder(QFile::encodeName(folder))
    {
        m_mounted = ::mount("tmpfs", m_nativeFolder.constData(), "tmpfs", 0, "size=256k") == 0;
        if (!m_mounted)
            m_reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_nativeFolder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &reason() const { return m_reason; }

    void fill()
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    void makeRoom() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/filler"); }

    QString m_folder;
    QByteArray m_nativeFolder;
    bool m_mounted = false;
    QString m_reason;
};
