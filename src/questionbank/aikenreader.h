#pragma once

#include "questionbank.h"

// Aiken, the simplest multiple-choice text: the question on one line (or several), one variant a
// line as "A. text" or "A) text", then "ANSWER: A". Cyrillic capitals serve as labels too, and a
// Cyrillic letter that looks like a Latin one (А, В, С…) matches it in the ANSWER line, since
// both are typed on a Russian keyboard.
class AikenReader
{
public:
    static QuestionBank read(const QString &text);
};
