/*
 * Charges one fee item for one month to every matching Fee row that is not yet collected.
 * bulkCharge first checks the price, months and item in that order, and the first failure decides
 * the outcome. It then works in one transaction. It refuses a month missing from v_feeset and an
 * item already charged. For each target it writes BYFee and BYHJ through a batched update. The
 * charge is price × months × area, with area 1 for PerRoom, rounded half away from zero to two
 * places. The total comes from monthTotal. message() turns the outcome and its counts into the
 * text shown.
 */
#include "fees/BulkCharge.h"

#include "fees/ComputeCharge.h"
#include "fees/Money.h"
#include "platform/data/Connection.h"
#include "platform/data/Error.h"
#include "platform/data/Field.h"
#include "platform/engine/Engine.h"

#include <QSet>
#include <vector>

namespace fees {

using data::Decimal;

namespace {

// One Fee row to be charged, with the values monthTotal needs alongside the charge.
struct Target {
    qint64 rid;
    QString room;  // the room key, joined
    Decimal area;
    Decimal apportioned, arrears, lateFee;
};

struct MonthRows {
    bool alreadyCharged = false;  // a row of the item has a charge and a total
    std::vector<Target> targets;  // the rows to charge
};

// The month's rows of the item as the view v_feeset selects them (a Fee row
// with its room), with the columns the total needs. A Fee row that matches
// more than one room row counts once. The earlier charge is looked for by the
// item's code alone, the rows charged are those of the code and the name.
MonthRows readMonthRows(data::Connection& c, const BulkChargeRequest& req, BulkChargeResult& r)
{
    // An index into the SELECT below: UsableArea reads v.SYm (index 2) and any other basis reads
    // v.JZm (index 1); PerRoom reads it but ignores it.
    const int areaColumn = req.basis == ChargeBasis::UsableArea ? 2 : 1;
    QSqlQuery q = c.exec(QStringLiteral("SELECT v.rid, v.JZm, v.SYm, v.FeeName, v.BYFee, v.BYHJ, f.FTFee, f.WYqk, "
                                        "f.ZNJ, f.flag, f.RegionId, f.BuildID, f.UnitName, f.RoomNum "
                                        "FROM v_feeset v JOIN Fee f ON f.rid = v.rid "
                                        "WHERE v.inDate = ? AND v.FeeID = ?"),
                         {req.period, req.feeId});
    MonthRows m;
    QSet<qint64> seen;
    while (q.next()) {
        const Decimal charge = money(q.value(4)), total = money(q.value(5));
        // A row counts as charged only when both its charge and its total are non-null and
        // nonzero; a row with charge 0 and total 120 does not.
        if (!charge.isNull() && !charge.isZero() && !total.isNull() && !total.isZero())
            m.alreadyCharged = true;
        const qint64 rid = q.value(0).toLongLong();
        // The name filter and the duplicate check come after the charged test, so rows of another
        // name still take part in that test.
        if (q.value(3).toString() != req.feeName || seen.contains(rid))
            continue;
        seen.insert(rid);
        // Collected rows are counted but never overwritten.
        if (isCollected(q.value(9))) {
            ++r.skippedCollected;
            continue;
        }
        const QString roomKey = QStringList{q.value(10).toString(), q.value(11).toString(), q.value(12).toString(),
                                            q.value(13).toString()}
                                    .join(QChar(0x1f));
        m.targets.push_back({rid, roomKey, money(q.value(areaColumn)), money(q.value(6)), money(q.value(7)),
                             money(q.value(8))});
    }
    return m;
}

}  // namespace

QString bulkChargeFailureMessage()
{
    return QStringLiteral("数据库操作失败！");
}

QString BulkChargeResult::message() const
{
    switch (outcome) {
    case Outcome::Charged:
        return withoutArea > 0 ? QStringLiteral("数据记入成功！\n%1 间房屋没有面积，未计费。").arg(withoutArea)
                               : QStringLiteral("数据记入成功！");
    case Outcome::InvalidPrice:
    case Outcome::InvalidMonths:
        return QStringLiteral("请输入正确的数字字符。");
    case Outcome::MonthsNotPositive:
        return QStringLiteral("计算期间值不能小于或等于0。");
    case Outcome::TooLarge:
        return tooLarge;
    case Outcome::NoItem:
        return QStringLiteral("请选择要计算的费用名称。");
    case Outcome::NoMonths:
        return QStringLiteral("请输入计算期间。");
    case Outcome::MonthNotGenerated:
        return QStringLiteral("上月费用余额尚未结转，请先生成。");
    case Outcome::AlreadyCharged:
        return QStringLiteral("本月该项费用已记入，不能进行操作。");
    }
    return QString();
}

std::optional<Decimal> bulkChargePrice(const QString& typed)
{
    const auto price = Decimal::parse(typed);
    // Text that does not parse, or parses to null, is refused. Otherwise the price is rounded to
    // cents: 1.005 becomes 1.01.
    if (!price || price->isNull())
        return std::nullopt;
    return price->quantize(2, data::Rounding::HalfAwayFromZero);
}

Decimal bulkChargeAmount(const Decimal& price, int months, const Decimal& area)
{
    // For example, 1.50 × 3 months × 85.33 = 383.985, which is stored as 383.99.
    return (price * Decimal(months) * area).quantize(2, data::Rounding::HalfAwayFromZero);
}

BulkChargeResult bulkCharge(data::Connection& c, const BulkChargeRequest& req)
{
    using Outcome = BulkChargeResult::Outcome;
    BulkChargeResult r;
    const auto price = bulkChargePrice(req.priceText);
    if (!price) {
        r.outcome = Outcome::InvalidPrice;
        return r;
    }
    const QString monthsText = req.monthsText.trimmed();
    if (monthsText.isEmpty()) {
        r.outcome = Outcome::NoMonths;
        return r;
    }
    bool isNumber = false;
    const int months = monthsText.toInt(&isNumber);
    // toInt rejects text such as "3.5" or "abc". More than 999 months gets the same message; "-2"
    // parses and fails on the next test.
    if (!isNumber || months > 999) {
        r.outcome = Outcome::InvalidMonths;
        return r;
    }
    if (months <= 0) {
        r.outcome = Outcome::MonthsNotPositive;
        return r;
    }
    // The item is checked after price and months, so a bad price is reported even when no item is
    // chosen.
    if (req.feeId.trimmed().isEmpty()) {
        r.outcome = Outcome::NoItem;
        return r;
    }

    // The prepared update is released after the guard has rolled back a failure.
    engine::BatchUpdate update(c, QStringLiteral("Fee"), {QStringLiteral("BYFee"), QStringLiteral("BYHJ")});
    // Each return below leaves tx uncommitted, so nothing written under it is kept.
    data::Transaction tx(c);
    // A period with no rows at all in v_feeset has not been generated.
    if (!c.exec(QStringLiteral("SELECT 1 FROM v_feeset WHERE inDate = ? LIMIT 1"), {req.period}).next()) {
        r.outcome = Outcome::MonthNotGenerated;
        return r;
    }
    const MonthRows rows = readMonthRows(c, req, r);
    if (rows.alreadyCharged) {
        r.outcome = Outcome::AlreadyCharged;
        // Nothing was charged, so the collected rows counted while reading are not reported.
        r.skippedCollected = 0;
        return r;
    }
    // A set of room keys, so a room with several area-less rows counts once in the message.
    QSet<QString> withoutArea;
    for (const Target& t : rows.targets) {
        Decimal area(1);
        if (req.basis != ChargeBasis::PerRoom) {
            // Only a null area is skipped; an area of zero is charged 0.00.
            if (t.area.isNull()) {
                withoutArea.insert(t.room);
                continue;
            }
            area = t.area;
        }
        const Decimal charge = bulkChargeAmount(*price, months, area);
        const Decimal total = monthTotal(charge, t.apportioned, t.arrears, t.lateFee);
        // Refused before the write: the embedded database would keep what its
        // column cannot hold, and every window reading the row would fail.
        try {
            data::checkColumnFits(c, QStringLiteral("Fee"), QStringLiteral("BYFee"), charge,
                                  QStringLiteral("本月费用"));
            data::checkColumnFits(c, QStringLiteral("Fee"), QStringLiteral("BYHJ"), total,
                                  QStringLiteral("本月合计"));
        } catch (const data::Error& e) {
            r.outcome = Outcome::TooLarge;
            r.tooLarge = e.message();
            // skippedCollected stays as read, and charged goes back to 0 because the transaction
            // is not committed.
            r.charged = 0;
            return r;
        }
        update.add(t.rid, {charge.toVariant(), total.toVariant()});
    }
    // The flush comes before changed() is read, so the count includes the last batch.
    update.flush();
    r.charged = update.changed();
    r.withoutArea = int(withoutArea.size());
    tx.commit();
    r.outcome = Outcome::Charged;
    return r;
}

}  // namespace fees
