/*
 * Lists the template's values and writes them through a TestDocument into a ProfileDocument that
 * is emptied first, so the result holds these keys and no others. write applies that filling to
 * the file through ProfileFile::modify. tree builds the same document in memory, with no file, and
 * reads its counts back for the tree.
 */
#include "testtemplate.h"

#include "testdocument.h"
#include "testfile.h"

namespace TestTemplate {

namespace {

struct Entry
{
    QString section;
    QString key;
    QString value;
};

// In the order the lines stand in the file.
QList<Entry> entries()
{
    const QString &general = TestKeys::General;
    const QString &levels = TestKeys::Levels;
    const QString question = TestKeys::question(1);
    const QString one = u"1"_qs;
    return {
        {general, TestKeys::Title, QString()},
        {general, TestKeys::QuestionCount, one},
        {general, TestKeys::TimeLimit, one},
        {general, TestKeys::VariantMaximum, one},
        {levels, TestKeys::LevelCount, one},
        {levels, TestKeys::level(1), QString()},
        {levels, TestKeys::levelPoints(1), one},
        {question, TestKeys::Text, QString()},
        {question, TestKeys::Picture, QString()},
        {question, TestKeys::Media, QString()},
        {question, TestKeys::VariantCount, one},
        {question, TestKeys::variant(1), QString()},
        {question, TestKeys::variantPoints(1), QString()},
    };
}

void fill(ProfileDocument &document)
{
    document = ProfileDocument();
    TestDocument test(document);
    for (const Entry &entry : entries())
        test.write(entry.section, entry.key, entry.value);
}

}

void write(ProfileFile &file)
{
    file.modify(fill);
}

TestTree tree()
{
    ProfileDocument document;
    fill(document);
    const TestDocument test(document);
    // Counts are read back unscrambled, just as the creator reads them from a file.
    return TestTree::build([&test](const QString &section, const QString &key) { return test.integer(section, key); });
}

}
