#pragma once

// One folder mounted twice with sshfs, standing for the shared installation folder as two
// computers of a lab see it. An sshd of its own listens on a free port of localhost, with host and
// user keys made for it; the two mounts use sshfs's default options (only how to log in is given).
// Everything it starts is stopped and unmounted when it goes, and dies with the suite's process
// if that ends first. Needs root, FUSE, openssh-server and sshfs; where it cannot run,
// ready() is false and reason() says why.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <functional>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

class SshfsShare
{
public:
    static constexpr int computers = 2;

    SshfsShare()
    {
        if (::geteuid() != 0) {
            m_reason = u"mounting with FUSE and running sshd need root"_qs;
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            m_reason = u"/dev/fuse cannot be opened, so nothing can be mounted with FUSE here"_qs;
            return;
        }
        const QStringList system{u"/usr/sbin"_qs, u"/usr/bin"_qs, u"/sbin"_qs, u"/bin"_qs};
        m_sshd = QStandardPaths::findExecutable(u"sshd"_qs, system);
        m_sshfs = QStandardPaths::findExecutable(u"sshfs"_qs, system);
        m_fusermount = QStandardPaths::findExecutable(u"fusermount3"_qs, system);
        const QString keygen = QStandardPaths::findExecutable(u"ssh-keygen"_qs, system);
        if (m_sshd.isEmpty() || m_sshfs.isEmpty() || m_fusermount.isEmpty() || keygen.isEmpty()) {
            m_reason = u"openssh-server and sshfs are not installed (scripts/setup.sh installs them)"_qs;
            return;
        }
        if (!m_work.isValid() || !QDir().mkpath(served()) || !makeKeys(keygen) || !startServer())
            return;
        for (int computer = 0; computer < computers; ++computer) {
            if (!mount(computer))
                return;
        }
        m_ready = true;
    }

    ~SshfsShare()
    {
        for (int computer = 0; computer < computers; ++computer) {
            if (m_mounts[computer]) {
                QProcess::execute(m_fusermount, {u"-u"_qs, u"-z"_qs, mountPoint(computer)});
                stop(*m_mounts[computer]);
            }
        }
        if (m_server)
            stop(*m_server);
        if (m_madePrivilegeFolder)
            QDir().rmdir(privilegeFolder());
    }

    SshfsShare(const SshfsShare &) = delete;
    SshfsShare &operator=(const SshfsShare &) = delete;

    bool ready() const { return m_ready; }
    const QString &reason() const { return m_reason; }
    // The folder itself, as the server holds it.
    QString served() const { return m_work.filePath(u"served"_qs); }
    // The folder as computer 0 or 1 sees it.
    QString mountPoint(int computer) const { return m_work.filePath(u"computer%1"_qs.arg(computer + 1)); }

private:
    static QString privilegeFolder() { return u"/run/sshd"_qs; }

    // Starts a helper that dies with the suite, however that ends, and waits up to ten seconds
    // until it is `ready`.
    bool startHelper(std::unique_ptr<QProcess> &process, const QString &program, const QStringList &arguments,
                     const std::function<bool()> &ready, const QString &failure)
    {
        process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(program, arguments);
        QElapsedTimer waited;
        waited.start();
        while (!ready()) {
            if (process->state() == QProcess::NotRunning || waited.elapsed() > 10000)
                return fail(failure + QString::fromLocal8Bit(process->readAll()));
            QThread::msleep(50);
        }
        return true;
    }

    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    bool fail(const QString &reason)
    {
        m_reason = reason;
        return false;
    }

    bool makeKeys(const QString &keygen)
    {
        for (const QString &key : {u"host_key"_qs, u"user_key"_qs}) {
            if (QProcess::execute(keygen, {u"-q"_qs, u"-t"_qs, u"ed25519"_qs, u"-N"_qs, QString(), u"-f"_qs, m_work.filePath(key)}) != 0)
                return fail(u"ssh-keygen could not make a key"_qs);
        }
        return QFile::copy(m_work.filePath(u"user_key.pub"_qs), m_work.filePath(u"authorized_keys"_qs))
               || fail(u"the user key could not be authorised"_qs);
    }

    // A port of localhost that nothing listens on now.
    static int freePort()
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(socket);
        return port;
    }

    static bool accepts(int port)
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        const bool connected = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(socket);
        return connected;
    }

    bool startServer()
    {
        // sshd will not start without the folder it drops its privileges into.
        if (!QFileInfo::exists(privilegeFolder())) {
            if (!QDir().mkpath(privilegeFolder()))
                return fail(u"/run/sshd cannot be made"_qs);
            m_madePrivilegeFolder = true;
        }
        m_port = freePort();
        QFile config(m_work.filePath(u"sshd_config"_qs));
        if (m_port == 0 || !config.open(QIODevice::WriteOnly))
            return fail(u"no port or configuration for sshd"_qs);
        config.write(u"ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nAuthorizedKeysFile %3\nPidFile %4\n"
                     "PasswordAuthentication no\nKbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
                     "StrictModes no\nUsePAM no\nLogLevel ERROR\nSubsystem sftp internal-sftp\n"_qs
                         .arg(m_port)
                         .arg(m_work.filePath(u"host_key"_qs), m_work.filePath(u"authorized_keys"_qs),
                              m_work.filePath(u"sshd.pid"_qs))
                         .toUtf8());
        config.close();
        return startHelper(m_server, m_sshd, {u"-D"_qs, u"-e"_qs, u"-f"_qs, config.fileName()},
                           [this] { return accepts(m_port); }, u"sshd did not start: "_qs);
    }

    bool mounted(int computer) const
    {
        QFile table(u"/proc/self/mountinfo"_qs);
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray point = ' ' + QFile::encodeName(mountPoint(computer)) + ' ';
        for (const QByteArray &line : table.readAll().split('\n')) {
            if (line.contains(point) && line.contains(" - fuse.sshfs "))
                return true;
        }
        return false;
    }

    bool mount(int computer)
    {
        if (!QDir().mkpath(mountPoint(computer)))
            return fail(u"no mount point"_qs);
        // In the foreground, so that it is ours to stop; auto_unmount takes the mount away if it dies.
        return startHelper(m_mounts[computer], m_sshfs,
                           {u"-f"_qs, u"-p"_qs, QString::number(m_port), u"-o"_qs, u"auto_unmount"_qs,
                            u"-o"_qs, u"IdentityFile="_qs + m_work.filePath(u"user_key"_qs), u"-o"_qs, u"BatchMode=yes"_qs,
                            u"-o"_qs, u"StrictHostKeyChecking=no"_qs, u"-o"_qs, u"UserKnownHostsFile=/dev/null"_qs,
                            u"-o"_qs, u"LogLevel=ERROR"_qs, u"root@127.0.0.1:"_qs + served(), mountPoint(computer)},
                           [this, computer] { return mounted(computer); }, u"sshfs could not mount the folder: "_qs);
    }

    QTemporaryDir m_work;
    QString m_sshd;
    QString m_sshfs;
    QString m_fusermount;
    int m_port = 0;
    std::unique_ptr<QProcess> m_server;
    std::array<std::unique_ptr<QProcess>, computers> m_mounts;
    bool m_madePrivilegeFolder = false;
    bool m_ready = false;
    QString m_reason;
};
