#pragma once

#include <QByteArray>
#include <QList>

// Closes or opens a gap in the numbering of a test file's text when an item is added or removed:
// the headers of question sections, the keys of grading levels, or the keys of one question's
// answer variants. Going up, every such line numbered at or above the pivot gets one more; going
// down, every one numbered above it gets one less. A line is recognised by its first bytes,
// letter case included. Only the number of a moved line changes: the rest of it, the value still
// scrambled, is carried over as it stands, and the line ends in CR LF. Every other line stays
// byte for byte.
class RenumberingPass
{
public:
    enum class Direction { Up, Down };

    static RenumberingPass questions(Direction direction, qint32 pivot);
    static RenumberingPass levels(Direction direction, qint32 pivot);
    // Only the lines of one question's section, named as in its header ("Вопрос 2"), up to the
    // next header.
    static RenumberingPass variants(const QByteArray &questionSection, Direction direction, qint32 pivot);

    // Fails with AppError "'<text>' is not a valid integer value" when a line of the kinds it
    // renumbers holds no number; the text given is then left as it was.
    QByteArray run(const QByteArray &text) const;

private:
    struct LineKind
    {
        QByteArray prefix;  // the first bytes of the line: "[Вопрос", "Уровень", ...
        bool header;        // a section header "[Вопрос N]" rather than a key "Уровень N=..."
    };

    RenumberingPass(QList<LineKind> kinds, Direction direction, qint32 pivot, QByteArray section = {});

    QByteArray renumbered(QByteArrayView line) const;
    qint64 moved(qint64 number) const;

    QList<LineKind> m_kinds;
    Direction m_direction;
    qint32 m_pivot;
    QByteArray m_section;  // empty: the whole text
};
