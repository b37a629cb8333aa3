#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QList>

// The colours an RTF document declares in its \colortbl, numbered from 0. An entry without
// components is the automatic colour: the viewer's own.
class RtfColourTable
{
public:
    // Inside the table: \redN, \greenN and \blueN.
    void applyControlWord(QByteArrayView word, int parameter);
    // ";" ends an entry; nothing else in the table's text counts.
    void appendBytes(QByteArrayView bytes);

    // Invalid for the automatic colour and for a number the table does not declare.
    QColor colour(int index) const;

private:
    QList<QColor> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_hasComponent = false;
};
