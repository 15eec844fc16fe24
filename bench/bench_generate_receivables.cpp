// Generating a month of receivables for 40,000 rooms x 5 items (200,000 Fee
// rows) from a base month of the same size, beside the row-by-row method:
// one look-up and one insert per room item, no transaction. The floor is the
// database making the same month in one INSERT ... SELECT joined to the base
// month, on the same table, in rounds with the program's runs; the medians
// are the figures. Goal: a month generated in under 2 s.

#include "fees/GenerateReceivables.h"
#include "platform/data/Connection.h"
#include "support/BenchDb.h"
#include "support/BenchReport.h"
#include "support/Runs.h"

#include <QCoreApplication>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The row-by-row method on the first `sample` room items: for each, find the
// base row by its key and insert the new row, each statement committed alone.
double rowByRow(data::Connection& c, int sample, const QString& period, const QString& base)
{
    QSqlQuery items = c.newQuery();
    items.exec(QStringLiteral("SELECT RegionId, BuildID, UnitName, RoomNum, OwnerId, OwnerName, FeeId, FeeName, "
                              "BDS1, BDS2, BDS3, DL FROM FeeSet ORDER BY rid LIMIT %1")
                   .arg(sample));
    std::vector<QVariantList> rows;
    while (items.next()) {
        QVariantList r;
        for (int i = 0; i < 12; ++i)
            r << items.value(i);
        rows.push_back(r);
    }
    QSqlQuery look = c.newQuery();
    look.prepare(QStringLiteral("SELECT * FROM Fee WHERE RegionId = ? AND BuildID = ? AND UnitName = ? AND RoomNum = ? "
                                "AND ownerID = ? AND ownerName = ? AND FeeID = ? AND FeeName = ? AND inDate = ?"));
    QSqlQuery insert = c.newQuery();
    insert.prepare(QStringLiteral("INSERT INTO Fee (RegionId, BuildID, UnitName, RoomNum, ownerID, ownerName, FeeID, "
                                  "FeeName, BCNum1, BCNum2, BCNum3, inDate, FTFee, WYqk, ZNJ, DL) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QElapsedTimer t;
    t.start();
    for (const QVariantList& r : rows) {
        for (int i = 0; i < 8; ++i)
            look.bindValue(i, r[i]);
        look.bindValue(8, base);
        look.exec();
        QVariant start[3] = {r[8], r[9], r[10]};
        QVariant arrears = 0, lateFee = 0;
        if (look.next()) {
            for (int i = 0; i < 3; ++i) {
                const QVariant end = look.value(QStringLiteral("BMNum%1").arg(i + 1));
                start[i] = end.isNull() ? look.value(QStringLiteral("BCNum%1").arg(i + 1)) : end;
            }
            if (look.value(QStringLiteral("flag")).toString().trimmed() == QStringLiteral("未收取")) {
                arrears = look.value(QStringLiteral("BYHJ"));
                lateFee = QStringLiteral("0.21");
            }
        }
        look.finish();
        for (int i = 0; i < 8; ++i)
            insert.bindValue(i, r[i]);
        for (int i = 0; i < 3; ++i)
            insert.bindValue(8 + i, start[i]);
        insert.bindValue(11, period);
        insert.bindValue(12, 0);
        insert.bindValue(13, arrears);
        insert.bindValue(14, lateFee);
        insert.bindValue(15, r[11]);
        if (!insert.exec())
            data::throwQueryError(insert);
    }
    return bench::ms(t);
}

// Before each timed run: the month absent, the table as the last run left
// it but for the month's rows, and the planner's statistics up to date (on a
// server the deleted rows' space made free first), outside the timing.
void settle(data::Connection& c, const QString& period)
{
    c.exec(QStringLiteral("DELETE FROM Fee WHERE inDate = ?"), {period});
    if (c.backend() == data::Backend::PostgreSQL)
        c.exec(QStringLiteral("VACUUM Fee"));
    bench::analyze(c);
}

// The floor: the database itself making the month from the base month in
// one statement (the same rows but for the late fee's exact rounding), in one
// transaction; with `again`, the month's rows deleted first in it.
double setBased(data::Connection& c, const QString& period, const QString& base, bool again)
{
    QElapsedTimer t;
    t.start();
    data::Transaction tx(c);
    if (again)
        c.exec(QStringLiteral("DELETE FROM Fee WHERE inDate = ?"), {period});
    c.exec(QStringLiteral("INSERT INTO Fee (RegionId, BuildID, UnitName, RoomNum, ownerID, ownerName, FeeID, FeeName, "
                          "BCNum1, BCNum2, BCNum3, inDate, FTFee, WYqk, ZNJ, DL) "
                          "SELECT s.RegionId, s.BuildID, s.UnitName, s.RoomNum, s.OwnerId, s.OwnerName, s.FeeId, "
                          "s.FeeName, COALESCE(b.BMNum1, b.BCNum1, s.BDS1), COALESCE(b.BMNum2, b.BCNum2, s.BDS2), "
                          "COALESCE(b.BMNum3, b.BCNum3, s.BDS3), ?, 0, "
                          "CASE WHEN b.flag = '未收取' THEN b.BYHJ ELSE 0 END, "
                          "CASE WHEN b.flag = '未收取' THEN round(b.BYHJ * 0.005, 2) ELSE 0 END, s.DL "
                          "FROM FeeSet s LEFT JOIN Fee b ON b.inDate = ? AND b.RegionId = s.RegionId "
                          "AND b.BuildID = s.BuildID AND b.UnitName = s.UnitName AND b.RoomNum = s.RoomNum "
                          "AND b.ownerID = s.OwnerId AND b.ownerName = s.OwnerName AND b.FeeID = s.FeeId "
                          "AND b.FeeName = s.FeeName ORDER BY s.rid"),
           {period, base});
    tx.commit();
    return bench::ms(t);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto c = bench::newDatabase();
    bench::Size size;
    size.members = 0;
    bench::fill(*c, size);
    bench::assignFees(*c, 5);
    bench::setLateFeeRate(*c, QStringLiteral("0.005"));
    bench::fillFeeMonth(*c, QStringLiteral("202405"), true);
    bench::analyze(*c);
    const int items = c->scalar(QStringLiteral("SELECT count(*) FROM FeeSet")).toInt();
    std::printf("backend: %s, rooms: %d, room items: %d, base month rows: %d\n",
                bench::backendName(c->backend()), size.rooms, items,
                c->scalar(QStringLiteral("SELECT count(*) FROM Fee WHERE inDate = '202405'")).toInt());
    const bool embedded = c->backend() == data::Backend::SQLite;

    // Rounds of the program's generation and of the floor in turn, each on
    // the same table: the base month only, the month generated and then
    // generated again. On the embedded database the general path (the one a
    // server takes) runs in the rounds too, for comparison.
    const QString period = QStringLiteral("202406"), base = QStringLiteral("202405");
    const int kRounds = 3;
    bench::Runs generate, regenerate, floorFirst, floorAgain, general, generalAgain;
    fees::GenerationResult first;
    QElapsedTimer t;
    for (int round = 1; round <= kRounds; ++round) {
        settle(*c, period);
        const std::clock_t cpu0 = std::clock();
        t.start();
        first = fees::GenerateReceivables(*c, {{2024, 6}, 1, false});
        generate.add(bench::ms(t));
        const double cpu = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        t.restart();
        const auto again = fees::GenerateReceivables(*c, {{2024, 6}, 1, true});
        regenerate.add(bench::ms(t));
        std::printf("round %d: generate %s: %d rows (%d carried, %d with arrears) in %.0f ms (%.0f ms of this "
                    "process's processor time); again: %d deleted, %d inserted in %.0f ms\n",
                    round, qPrintable(period), first.inserted, first.carried, first.withArrears, generate.last(),
                    cpu, again.deleted, again.inserted, regenerate.last());

        settle(*c, period);
        floorFirst.add(setBased(*c, period, base, false));
        floorAgain.add(setBased(*c, period, base, true));
        std::printf("round %d: the database's own set-based generation: %.0f ms, again %.0f ms\n", round,
                    floorFirst.last(), floorAgain.last());

        if (embedded) {
            settle(*c, period);
            t.restart();
            fees::GenerateReceivables(*c, {{2024, 6}, 1, false, fees::GenerationPath::General});
            general.add(bench::ms(t));
            t.restart();
            fees::GenerateReceivables(*c, {{2024, 6}, 1, true, fees::GenerationPath::General});
            generalAgain.add(bench::ms(t));
            std::printf("round %d: the general path: %.0f ms, again %.0f ms\n", round, general.last(),
                        generalAgain.last());
        }
    }
    settle(*c, period);
    std::printf("medians of %d rounds (runs: program %s; floor %s)\n", kRounds, qPrintable(generate.text()),
                qPrintable(floorFirst.text()));

    const int sample = 5000;
    const double slow = rowByRow(*c, sample, period, base);
    const double perRowSlow = slow / sample;
    const double perRowFast = generate.median() / first.inserted;
    std::printf("row by row, no transaction: %d rows in %.0f ms = %.0f rows/s (200,000 rows would take %.1f s)\n",
                sample, slow, sample / (slow / 1000.0), perRowSlow * 200000 / 1000.0);
    std::printf("the program's generation is %.1f times faster per row than row by row\n", perRowSlow / perRowFast);
    const QString rows = QStringLiteral("%1 Fee rows").arg(bench::count(first.inserted));
    const QString median = QStringLiteral(", median of %1").arg(kRounds);
    bench::report(QStringLiteral("generate a month of receivables") + median, rows, generate.median(),
                  floorFirst.median(), bench::Goal::under(2000));
    bench::report(QStringLiteral("generate the month again") + median, rows, regenerate.median(), floorAgain.median(),
                  bench::Goal::under(2000));
    if (embedded) {
        bench::report(QStringLiteral("generate a month, the general path") + median, rows, general.median(),
                      floorFirst.median(), bench::Goal::none());
        bench::report(QStringLiteral("generate the month again, the general path") + median, rows,
                      generalAgain.median(), floorAgain.median(), bench::Goal::none());
    }
    return bench::exitStatus();
}
