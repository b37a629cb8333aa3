#pragma once

// The edits the writer process makes to a test, step after step, as the creator's buttons make
// them; a suite makes the same steps on a copy to know what the test must hold after each.

#include "testeditor.h"
#include "testfile.h"

// Step n (from 1) of a cycle of three: a question added at the top, its text written, the question
// below it removed. The count comes back every cycle, while each step renumbers the questions.
inline void scriptedEdit(TestEditor &editor, int n)
{
    switch (n % 3) {
    case 1:
        editor.addQuestion({TestKeys::question(1), QString()});
        break;
    case 2:
        editor.apply({TestKeys::question(1), TestKeys::Text}, QStringLiteral("Правка %1").arg(n));
        break;
    default:
        editor.removeQuestion({TestKeys::question(2), QString()});
        break;
    }
}

// The same step on the test at `path`, by an editor of its own.
inline void scriptedEdit(const QString &path, int n)
{
    TestEditor editor(path);
    scriptedEdit(editor, n);
}
