#pragma once

// Runs the real orbikan-tool (ORBIKAN_TOOL) on an installation folder, as a teacher would.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolResult
{
    int status;
    QString out;
    QString err;
};

inline ToolResult runTool(const QString &home, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORBIKAN_HOME"), home);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORBIKAN_TOOL), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
