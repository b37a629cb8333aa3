#pragma once

#include "questionimport.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// What an import did: how many questions the new test holds and their points, and each question
// left out with its line in the bank and the reason, in a list that scrolls however long it is.
class ImportReportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportReportDialog(const QuestionImport::Report &report, QWidget *parent = nullptr);

    // "В тест перенесено вопросов: 12, за полный ответ — 4 балла." and the count left out.
    static QString summary(const QuestionImport::Report &report);
};
