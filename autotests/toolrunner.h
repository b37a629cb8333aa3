#pragma once

// Runs the real orbikan-tool (ORBIKAN_TOOL) on an installation folder, as a teacher would.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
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
    // A byte order mark the tool writes is kept, as U+FEFF.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return {process.exitCode(), utf8.decode(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
