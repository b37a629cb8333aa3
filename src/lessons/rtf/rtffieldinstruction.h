#pragma once

#include <QString>

// The instruction of an RTF field (\fldinst), such as HYPERLINK "http://host/page" or
// HYPERLINK \l "bookmark".
class RtfFieldInstruction
{
public:
    explicit RtfFieldInstruction(const QString &instruction);

    // Where a HYPERLINK field leads: the address, "#bookmark" for a place in the document, or
    // both; empty for every other field.
    QString linkTarget() const;

private:
    QString m_instruction;
};
