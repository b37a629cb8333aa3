#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

// A uniform random generator that can be seeded; tests give a scripted one.
class Random
{
public:
    virtual ~Random() = default;
    virtual void seed(quint32 value) = 0;
    // A whole number from 0 to bound - 1.
    virtual int bounded(int bound) = 0;
};

class SystemRandom final : public Random
{
public:
    void seed(quint32 value) override { m_generator.seed(value); }
    int bounded(int bound) override { return bound > 0 ? static_cast<int>(m_generator.bounded(quint32(bound))) : 0; }

private:
    QRandomGenerator m_generator{QRandomGenerator::securelySeeded()};
};
