#pragma once

// Test files for the creator's suites: the same lines writeTestFile gives, written under one lock
// and one replace instead of one synced replace per value, so that a suite of many small files
// does not spend its time waiting for the disk.

#include "testdocument.h"
#include "testfixtures.h"

inline void writeTestFileAtOnce(const QString &path, const TestValues &values)
{
    QFile::remove(path);
    ProfileFile(path).modify([&](ProfileDocument &document) {
        TestDocument test(document);
        for (const TestValue &entry : values)
            test.write(entry.section, entry.key, entry.value);
    });
}
