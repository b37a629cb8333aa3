/*
 * Compares captions with two US English collators: the case-insensitive one decides, and the
 * case-sensitive one only breaks ties. sort() builds one comparer for the whole list and sorts
 * stably, so captions equal under both collators keep their order.
 */
#include "captionorder.h"

#include <QCollator>
#include <QLocale>

struct CaptionOrder::Collators
{
    QCollator letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    QCollator exact{QLocale(QLocale::English, QLocale::UnitedStates)};
};

CaptionOrder::CaptionOrder()
    : m_collators(std::make_unique<Collators>())
{
    m_collators->letters.setCaseSensitivity(Qt::CaseInsensitive);
    m_collators->exact.setCaseSensitivity(Qt::CaseSensitive);
}

CaptionOrder::~CaptionOrder() = default;

bool CaptionOrder::operator()(const QString &a, const QString &b) const
{
    const int byLetters = m_collators->letters.compare(a, b);
    return byLetters != 0 ? byLetters < 0 : m_collators->exact.compare(a, b) < 0;
}

void CaptionOrder::sort(QStringList &captions)
{
    const CaptionOrder order;
    std::stable_sort(captions.begin(), captions.end(), std::cref(order));
}
