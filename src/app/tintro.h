#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

// The book-shaped splash shown while the permanent windows are created. It may close once Timer1,
// started with the window, has run its 3000 ms.
class TIntro : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 714;
    static constexpr int ClientHeight = 383;

    explicit TIntro(QWidget *parent = nullptr);

    // The outline of two pages with rounded tops standing on arches.
    static QRegion bookShape(int width, int height);
    bool mayClose() const { return !Timer1.isActive(); }

    QTimer Timer1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1Timer();
    void FormCreate();

    QImage m_credit;
    QImage m_title;
};
