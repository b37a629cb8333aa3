/*
 * Runs the poppler tools as child processes and reads what they print: programOutput returns
 * standard output or a failure line, pdfPageCount parses pdfinfo's page count from it, and
 * pdfPagesText returns pdftotext's text.
 */
#pragma once

// What a PDF shows, read back by poppler-utils' pdfinfo and pdftotext.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The program's standard output, or a line saying that it failed.
inline QString programOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout after thirty seconds or a nonzero exit gives the failure line with the tool's
    // error output, so a test comparing text shows the reason.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pdfPageCount(const QString &pdf)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(programOutput(QStringLiteral("pdfinfo"), {pdf}));
    // Without a "Pages:" line, as when pdfinfo failed, the count is 0.
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

inline QString pdfPagesText(const QString &pdf, int first, int last)
{
    // first and last are page numbers from 1, both included; "-" sends the text to standard
    // output.
    return programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                                                      QString::number(first), QStringLiteral("-l"), QString::number(last), pdf,
                                                      QStringLiteral("-")});
}
