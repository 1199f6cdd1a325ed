#pragma once

#include "Random.h"

#include <QList>
#include <QString>

// A random source that hands out the fractions a test chose, in order, and
// logs every call ("reseed", "fraction") so a test can see their order.
// Running past the script is a bug in the test: it fails loudly.
class ScriptedRandom final : public runtime::RandomSource
{
public:
    explicit ScriptedRandom(QList<double> fractions = {}) : m_fractions(std::move(fractions)) { }

    void Reseed() override { calls << QStringLiteral("reseed"); }

    double NextFraction() override
    {
        if (m_next >= m_fractions.size())
            qFatal("ScriptedRandom: the script has only %lld fractions", qlonglong(m_fractions.size()));
        calls << QStringLiteral("fraction");
        return m_fractions.at(m_next++);
    }

    QStringList calls;

private:
    QList<double> m_fractions;
    qsizetype m_next = 0;
};
