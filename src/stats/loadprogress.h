#pragma once

#include <QtGlobal>

#include <functional>

// Told after each file a reader has read: how many of its files are read, out of how many. Called
// on the thread that reads, so that a window can show how far a long load has come.
using LoadProgress = std::function<void(qsizetype done, qsizetype total)>;
