#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Texts that come again and again (the test titles and grades of a learner's entries), kept once:
// a text met again is given as the one kept, which shares its characters, instead of a new copy.
class SharedTexts
{
public:
    QString of(QStringView text);

private:
    // A file's few titles and grades; a text past them is copied each time.
    static constexpr qsizetype mostKept = 16;
    QList<QString> m_texts;
};
