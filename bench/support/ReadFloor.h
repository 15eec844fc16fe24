#pragma once
// The floors of reading the rows a register shows, measured in the same run
// as the program's figure: a bare Qt query reading every column of every row
// (the floor the goals are held to), and below it the database's own read of
// the same rows, which no program on Qt SQL can beat: on SQLite its C
// interface stepping the rows and taking each column's value, on a server
// its COPY of the same SELECT sent to nowhere. The second shows how much of
// the program's time is the database's and how much is the reading above it.

#include "support/BenchReport.h"

#include <QString>

namespace bench {

class ReadFloor {
public:
    // Measures both floors of `select` once, on connections of their own to
    // the benchmark's database.
    explicit ReadFloor(const QString& select);
    // Measures both again; each floor keeps the lower of its figures (so a
    // floor taken before and after the program's figure counts its better run).
    void measure();

    double qtMs() const { return m_qtMs; }
    double ownMs() const { return m_ownMs; }

private:
    QString m_select;
    double m_qtMs = 0;
    double m_ownMs = 0;
};

// Reads every column of every row `select` returns through the database's
// own interface (see above); the milliseconds it took, or kNoFloor when the
// read failed (the reason is printed).
double ownReadMs(const QString& select);

// Prints the program's figure against the bare Qt read with its goal, and on
// the line below against the database's own read, for information.
bool reportRead(const QString& operation, const QString& size, double ms, const ReadFloor& floor, const Goal& goal);

}  // namespace bench
