#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Orders captions as people expect: letter by letter without regard to case (Latin before
// Cyrillic, digits before both), letter case deciding only between captions otherwise equal.
class CaptionOrder
{
public:
    CaptionOrder();
    ~CaptionOrder();
    bool operator()(const QString &a, const QString &b) const;

    static void sort(QStringList &captions);

private:
    struct Collators;
    std::unique_ptr<Collators> m_collators;
};
