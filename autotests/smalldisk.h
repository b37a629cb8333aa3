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

    // Fills the disk to the last block, but for `spare` bytes held in a file of their own until
    // freeSpare() gives them back.
    void fill(qint64 spare = 0)
    {
        QFile held(sparePath());
        if (spare > 0 && held.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            held.write(QByteArray(spare, 's'));
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    void freeSpare() { QFile::remove(sparePath()); }
    void makeRoom()
    {
        QFile::remove(fillerPath());
        freeSpare();
    }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/filler"); }
    QString sparePath() const { return m_folder + QStringLiteral("/spare"); }

    QString m_folder;
    QByteArray m_nativeFolder;
    bool m_mounted = false;
    QString m_reason;
};
