#pragma once

#include "questionbank.h"

// GIFT, the question-bank text format of the common open-source learning platforms: questions
// separated by blank lines, "//" comment lines, "$CATEGORY:" lines, "::name::", a format prefix,
// and an answer block in braces. Multiple-choice questions ("=" right, "~" wrong, "~%50%" a share
// of the credit) and true/false questions are kept; a block inside the sentence becomes a blank
// "_____". Feedback after "#" is dropped. Short-answer, numeric, matching and essay questions, and
// text without an answer block, are skipped with their reason.
class GiftReader
{
public:
    static QuestionBank read(const QString &text);
};
