/*
 * Returns the kept string equal to the text, keeping new texts until sixteen are held.
 */
#include "sharedtexts.h"

QString SharedTexts::of(QStringView text)
{
    for (const QString &kept : std::as_const(m_texts)) {
        if (kept == text)
            return kept;
    }
    QString made = text.toString();
    if (m_texts.size() < mostKept)
        m_texts.append(made);
    return made;
}
