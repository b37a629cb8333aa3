/*
 * Builds the colour list of a \colortbl. The \red, \green and \blue words set the components of
 * the entry being read, each clamped to 0..255. Each ";" in the table's text appends one entry and
 * resets the components to 0, so the next entry starts with no component.
 */
#include "rtfcolourtable.h"

void RtfColourTable::applyControlWord(QByteArrayView word, int parameter)
{
    const int component = std::clamp(parameter, 0, 255);
    if (word == "red")
        m_red = component;
    else if (word == "green")
        m_green = component;
    else if (word == "blue")
        m_blue = component;
    else
        return;
    m_hasComponent = true;
}

void RtfColourTable::appendBytes(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (byte != ';')
            continue;
        m_colours.append(m_hasComponent ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_hasComponent = false;
    }
}

QColor RtfColourTable::colour(int index) const
{
    return m_colours.value(index);
}
