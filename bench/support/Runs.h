#pragma once
// The times of one figure over several runs (rounds of a benchmark, or the
// same step repeated), and what is reported of them.

#include "support/BenchReport.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace bench {

struct Runs {
    std::vector<double> ms;

    double add(double v)
    {
        ms.push_back(v);
        return v;
    }
    double last() const { return ms.empty() ? kNoFloor : ms.back(); }
    // The median; a run without its figure (kNoFloor: a floor that could not
    // be measured) leaves none.
    double median() const
    {
        std::vector<double> s = ms;
        if (s.empty() || std::any_of(s.begin(), s.end(), [](double v) { return v < 0; }))
            return kNoFloor;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    // "2171, 1759, 2292" (milliseconds), for the detail lines.
    QString text() const
    {
        QStringList parts;
        for (double v : ms)
            parts << QString::number(v, 'f', 0);
        return parts.join(QStringLiteral(", "));
    }
};

}  // namespace bench
