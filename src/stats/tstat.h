#pragma once

#include <QDialog>

class GradientCaption;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
struct Session;

// The signed-in learner's own results: the modules they finished tests in, and the entries of the
// chosen one as the user file holds them. Opened through ShowStatistics.
class TStat : public QDialog
{
    Q_OBJECT

public:
    // Shows the results of the session's learner.
    explicit TStat(Session &session, QWidget *parent = nullptr);

    // Lists the result sections of the learner's file (every section but the first) and shows the
    // entries of the first of them; false when there is none, and the window is not to be shown.
    bool fillSections();

private:
    void ComboBox1Change();
    void RzButton1Click();

    void showEntries(const QString &section);

    Session &m_session;
    GradientCaption *m_caption;
    QComboBox *ComboBox1;
    QPlainTextEdit *RzMemo1;
    QPlainTextEdit *RzMemo2;  // hidden: the list that receives the section names
    QPushButton *RzButton1;
};

// The "Тесты" command of the main window and the statistics button of both windows: shows the
// learner's results modally, or says that there are none.
void ShowStatistics(Session &session, QWidget *parent);
