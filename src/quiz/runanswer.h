#pragma once

#include <QtGlobal>

// One question of a run as the learner met it.
struct RunAnswer
{
    int question = 0;    // its number in the test file
    int variant = 0;     // the variant confirmed, by its number in the file; 0 when none was
    qint32 points = 0;   // what that variant gave
    qint32 seconds = 0;  // whole seconds from its showing to its answer (or to the end of the run)
    friend bool operator==(const RunAnswer &, const RunAnswer &) = default;
};
