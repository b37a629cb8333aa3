#include "leddisplay.h"

namespace {

constexpr QColor segmentColor(0, 255, 0);  // lime
constexpr QColor cellColor(128, 0, 0);     // maroon

}

LedDisplay::LedDisplay(QWidget *parent)
    : QLCDNumber(Cells, parent)
{
    setSegmentStyle(QLCDNumber::Flat);
    setFrameShape(QFrame::NoFrame);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, segmentColor);
    colours.setColor(QPalette::Window, cellColor);
    setPalette(colours);
    setAutoFillBackground(true);
}

void LedDisplay::setText(const QString &text)
{
    m_text = text;
    // The base class keeps only the rightmost cells of a text too long for it.
    setDigitCount(qMax<int>(Cells, text.size()));
    display(text);
}
