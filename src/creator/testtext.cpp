/*
 * Edits a test file's raw bytes in place through a reference held from construction. Sections are
 * found by their header lines, and one section at a time is parsed, changed and written back in
 * its place. Sections can also be cut out, and RenumberingPass runs over the whole text.
 */
#include "testtext.h"

#include "cp1251.h"
#include "linereader.h"

TestText::TestText(QByteArray &bytes)
    : m_bytes(bytes)
{
}

QList<TestText::Span> TestText::sectionsNamed(const QString &section) const
{
    const QByteArray folded = Cp1251::foldCase(Cp1251::encode(section));
    QList<Span> spans;
    bool open = false;  // the last span still runs
    LineReader reader(m_bytes);
    while (reader.next()) {
        const std::optional<QByteArray> name = reader.section();
        if (!name)
            continue;
        if (open)
            spans.last().end = reader.begin();
        // Names are compared after CP1251 case folding, so "[вопрос 1]" matches "Вопрос 1". A span
        // runs from its header to the next header or to the end.
        open = Cp1251::foldCase(*name) == folded;
        if (open)
            spans.append({reader.begin(), m_bytes.size()});
    }
    return spans;
}

void TestText::changeSection(const QString &section, const std::function<void(TestDocument &test)> &change)
{
    const QList<Span> spans = sectionsNamed(section);
    // Only the first of repeated sections is changed. A missing section is an empty span at the
    // end, so it is appended.
    const Span span = spans.isEmpty() ? Span{m_bytes.size(), m_bytes.size()} : spans.first();
    ProfileDocument document = ProfileDocument::parse(m_bytes.mid(span.begin, span.end - span.begin));
    TestDocument test(document);
    change(test);
    QByteArray changed = document.toBytes();
    // Before a new section the file's last line gets its end, as the profile writer gives it.
    if (spans.isEmpty() && !changed.isEmpty() && !m_bytes.isEmpty() && !m_bytes.endsWith('\n'))
        changed.prepend("\r\n");
    m_bytes.replace(span.begin, span.end - span.begin, changed);
}

void TestText::eraseSection(const QString &section)
{
    const QList<Span> spans = sectionsNamed(section);
    // Spans are removed back to front, so cutting a later span does not shift the offsets of
    // earlier ones.
    for (auto span = spans.crbegin(); span != spans.crend(); ++span)
        m_bytes.remove(span->begin, span->end - span->begin);
}

void TestText::renumber(const RenumberingPass &pass)
{
    m_bytes = pass.run(m_bytes);
}
