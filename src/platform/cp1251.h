#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

// Windows-1251 at the edges: stored texts are single-byte, windows work on QString.
namespace Cp1251 {

// Characters the code page cannot hold are written as "&#N;" (N decimal), so that they read back
// instead of turning into question marks that collide with other names.
QByteArray encode(const QString &text);
// A name encoded as encode() does, kept on the stack: the section and key of every read are.
class EncodedName
{
public:
    explicit EncodedName(const QString &name);
    QByteArrayView view() const { return QByteArrayView(m_bytes.constData(), m_bytes.size()); }

private:
    QVarLengthArray<char, 64> m_bytes;
};

// Turns "&#N;" back into its character only where N names one the code page cannot hold.
QString decode(const QByteArray &bytes);

// The byte with its letter case folded, for comparing section and key names.
char foldCase(char byte);
QByteArray foldCase(const QByteArray &bytes);
// The bytes with every small letter of the code page made a capital.
QByteArray upperCase(const QByteArray &bytes);

}
