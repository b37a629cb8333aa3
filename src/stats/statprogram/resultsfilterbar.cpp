/*
 * Builds the bar of class, module and test choices and keeps them narrowing one another: each list
 * is refilled from the records the choices to its left leave, and filter() turns the three current
 * choices into a ResultsFilter. When the user picks a class, module or test, every list is
 * refilled before changed is emitted, so a listener that reads filter() sees lists that have
 * settled. Picking a view only emits changed, since it filters nothing.
 */
#include "resultsfilterbar.h"

#include "panellabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

// The first item of each list. It has no data, which chosen() reads as "no restriction".
const QString allChoice = u"(все)"_qs;

QComboBox *makeChoice(const QString &name, QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(name);
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choice->setMinimumContentsLength(12);
    return choice;
}

// "All" carries no value; every other item carries its text, which may itself be empty.
void offer(QComboBox *choice, const QStringList &values)
{
    // The data of the current choice is kept over the clear. If that value is no longer offered,
    // findData gives -1 and the list falls back to "all" at index 0.
    const QVariant current = choice->currentData();
    choice->clear();
    choice->addItem(allChoice);
    for (const QString &value : values)
        choice->addItem(value.isEmpty() ? u"(без названия)"_qs : value, value);
    const int kept = current.isValid() ? choice->findData(current) : -1;
    choice->setCurrentIndex(std::max(kept, 0));
}

// Gives nullopt for "all", and the chosen text otherwise, which may be empty.
std::optional<QString> chosen(const QComboBox *choice)
{
    const QVariant value = choice->currentData();
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

}

ResultsFilterBar::ResultsFilterBar(QWidget *parent)
    : QWidget(parent),
      m_classes(makeChoice(u"classChoice"_qs, this)),
      m_modules(makeChoice(u"moduleChoice"_qs, this)),
      m_tests(makeChoice(u"testChoice"_qs, this)),
      m_view(makeChoice(u"viewChoice"_qs, this))
{
    // Index 1 is what latestAndBest() tests for.
    m_view->addItems({u"Все попытки"_qs, u"Последний и лучший"_qs});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PanelLabel(u"Класс:"_qs, this));
    layout->addWidget(m_classes);
    layout->addWidget(new PanelLabel(u"Модуль:"_qs, this));
    layout->addWidget(m_modules);
    layout->addWidget(new PanelLabel(u"Тест:"_qs, this));
    // Only the test list stretches: test names take the width left over.
    layout->addWidget(m_tests, 1);
    layout->addWidget(new PanelLabel(u"Показать:"_qs, this));
    layout->addWidget(m_view);

    for (QComboBox *choice : {m_classes, m_modules, m_tests}) {
        // activated is only emitted for the user's picks, not for the index changes refill makes,
        // so refilling cannot start itself again.
        connect(choice, &QComboBox::activated, this, [this] {
            refill();
            Q_EMIT changed();
        });
    }
    connect(m_view, &QComboBox::activated, this, &ResultsFilterBar::changed);
}

void ResultsFilterBar::setRecords(const QList<ResultRecord> &records)
{
    m_records = records;
    refill();
}

ResultsFilter ResultsFilterBar::filter() const
{
    return {chosen(m_classes), chosen(m_modules), chosen(m_tests)};
}

bool ResultsFilterBar::latestAndBest() const
{
    return m_view->currentIndex() == 1;
}

// Each list offers what the choices to its left leave.
void ResultsFilterBar::refill()
{
    // Blocks signals while lists are cleared and refilled, so nothing listening sees them half
    // built.
    const QSignalBlocker classesBlocked(m_classes);
    const QSignalBlocker modulesBlocked(m_modules);
    const QSignalBlocker testsBlocked(m_tests);
    // The order matters: each list must have its choice restored before chosen() reads it to
    // narrow the next list.
    offer(m_classes, ResultsFilter::classes(m_records));
    const QList<ResultRecord> ofClass = ResultsFilter{chosen(m_classes), {}, {}}.apply(m_records);
    offer(m_modules, ResultsFilter::modules(ofClass));
    // Filters ofClass rather than m_records, so the tests offered depend on both the class and the
    // module chosen.
    const QList<ResultRecord> ofModule = ResultsFilter{{}, chosen(m_modules), {}}.apply(ofClass);
    offer(m_tests, ResultsFilter::tests(ofModule));
}
