/*
 * Builds the report window for a question import: a caption, a plain-text summary, a read-only
 * unwrapped list of the skipped lines, and OK. The list appears, and the window opens taller, only
 * when some question was skipped.
 */
#include "importreportdialog.h"

#include "gradientcaption.h"
#include "testrun.h"
#include "theme.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImportReportDialog::ImportReportDialog(const QuestionImport::Report &report, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(u"Импорт вопросов"_qs);
    auto *text = new QLabel(summary(report), this);
    text->setObjectName(u"summary"_qs);
    text->setWordWrap(true);
    // Plain text, so a path or question text containing "<" is not read as markup.
    text->setTextFormat(Qt::PlainText);
    auto *skipped = new QPlainTextEdit(report.skippedLines().join(u'\n'), this);
    skipped->setObjectName(u"skipped"_qs);
    skipped->setReadOnly(true);
    // Each skipped entry stays on one line; long ones scroll sideways.
    skipped->setLineWrapMode(QPlainTextEdit::NoWrap);
    skipped->setVisible(!report.skipped.isEmpty());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setFont(Theme::courierBold(13));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(new GradientCaption(u"ORBIKAN"_qs, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(text);
    body->addWidget(skipped, 1);
    body->addWidget(buttons);
    layout->addLayout(body, 1);
    // 160 pixels high with only the summary, 360 with the skipped list.
    resize(560, report.skipped.isEmpty() ? 160 : 360);
}

QString ImportReportDialog::summary(const QuestionImport::Report &report)
{
    const int points = report.pointsPerQuestion;
    // The path is shown with the platform's own separators.
    QString text = u"Тест записан в файл %1.\nВ тест перенесено вопросов: %2, за полный ответ — %3 %4."_qs
                       .arg(QDir::toNativeSeparators(report.testPath))
                       .arg(report.imported)
                       .arg(points)
                       .arg(TTestRun::PluralForm(points, u"балл"_qs, u"балла"_qs, u"баллов"_qs));
    if (report.skipped.isEmpty())
        return text + u"\nПропущенных вопросов нет."_qs;
    // The count of skipped questions leads into the list shown below the summary.
    return text + u"\nПропущено вопросов: %1 (в тест переносятся только вопросы с выбором одного ответа):"_qs.arg(report.skipped.size());
}
