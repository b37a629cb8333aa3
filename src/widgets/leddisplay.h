#pragma once

#include <QLCDNumber>

// A seven-segment display of four cells, lime segments on maroon, showing a decimal text such as
// a countdown ("120", "0", "-1"). A longer text widens the display instead of losing digits.
class LedDisplay : public QLCDNumber
{
    Q_OBJECT

public:
    static constexpr int Cells = 4;

    explicit LedDisplay(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

private:
    QString m_text;
};
