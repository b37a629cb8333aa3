#pragma once

#include <QString>

// Numbers the creator takes from a test's text: counts, and the numbers in captions and in
// numbered lines.
namespace IntegerText {

// Fails with AppError "'<text>' is not a valid integer value", as every count read of a test does.
qint32 toInteger(const QString &text);

}
