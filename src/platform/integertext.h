#pragma once

#include <QByteArray>
#include <QString>

// Numbers read from a test's text: the counts of a test file, and the numbers in the creator's
// captions and numbered lines.
namespace IntegerText {

// Fails with AppError "'<text>' is not a valid integer value", as every count read of a test does.
qint32 toInteger(const QString &text);
// The same for the text's Windows-1251 bytes, read as they are; the text is made only for the message.
qint32 fromBytes(const QByteArray &bytes);

}
