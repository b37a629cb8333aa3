/*
 * Starts the opener program for a path without waiting for it, using one QProcess per call owned
 * by this object. The failure callback is shared by the two handlers through a shared_ptr and runs
 * if the program cannot start, crashes or exits nonzero. Each process then deletes itself later.
 */
#include "documentopener.h"

#include <QProcess>

#include <memory>

DocumentOpener::DocumentOpener(QObject *parent)
    : QObject(parent)
{
}

void DocumentOpener::open(const QString &path, std::function<void()> onFailure)
{
    auto *opener = new QProcess(this);
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    const auto failed = std::make_shared<std::function<void()>>(std::move(onFailure));
    connect(opener, &QProcess::errorOccurred, this, [opener, failed](QProcess::ProcessError error) {
        // Every other error is followed by finished, which handles it, so the callback runs once.
        if (error != QProcess::FailedToStart)
            return;
        (*failed)();
        opener->deleteLater();
    });
    connect(opener, &QProcess::finished, this, [opener, failed](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            (*failed)();
        opener->deleteLater();
    });
    opener->start(m_program, {path});
}
