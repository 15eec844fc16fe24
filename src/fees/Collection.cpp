/*
 * Plans and carries out the collection of fees on Fee rows. planCollection gathers a room's
 * uncollected rows with totals for one month, and planSingleCollection reads one row by id. Both
 * refuse rows whose arrears were carried into a later month. collect then works in one transaction
 * after lockFees. It marks each planned row collected with an update that re-tests the listed
 * total, and can insert an SFSJ receipt whose generated number it reads back. If any row differs
 * from the plan, nothing is committed. The outcome then tells a regenerated month from a plain
 * change. The message() methods render outcomes as text.
 */
#include "fees/Collection.h"

#include "fees/CarryOver.h"
#include "fees/FeeLock.h"
#include "fees/Money.h"
#include "platform/data/ColumnWidth.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"

#include <QDateTime>

namespace fees {

using data::Decimal;

namespace {

// The column positions are relied on by roomOf, itemOf and the index reads below: 0 rid, 1–6 room
// key, 7 inDate, 8 FeeName, 9 BYFee, 10 WYqk, 11 ZNJ, 12 BYHJ, 13 flag, 14 FeeID.
const QString kRowColumns = QStringLiteral(
    "SELECT rid, RegionId, BuildID, UnitName, RoomNum, ownerID, ownerName, inDate, FeeName, BYFee, WYqk, ZNJ, BYHJ, "
    "flag, FeeID FROM Fee ");

// The room key comes from columns 1 to 6 of kRowColumns.
RoomKey roomOf(const QSqlQuery& q)
{
    return {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
}

// listed keeps its default here; planCollection sets it.
CollectionItem itemOf(const QSqlQuery& q)
{
    CollectionItem it;
    it.rid = q.value(0).toLongLong();
    it.feeId = q.value(14).toString();
    it.feeName = q.value(8).toString();
    it.charge = money(q.value(9));
    it.arrears = money(q.value(10));
    it.lateFee = money(q.value(11));
    it.total = money(q.value(12));
    return it;
}

// The receipt row takes the room key as it is; a value longer than its SFSJ
// column is refused before anything is written.
void checkReceiptKey(const RoomKey& k)
{
    // The column names and labels are paired by index; both lists hold six entries, matching the
    // loop bound.
    const std::pair<const char*, const QString*> parts[] = {
        {"RegionId", &k.regionId}, {"BuildId", &k.buildId}, {"UnitName", &k.unitName},
        {"RoomNum", &k.roomNum},   {"ownerId", &k.ownerId}, {"ownerName", &k.ownerName}};
    const char* labels[] = {"小区编号", "楼宇编号", "单元", "房号", "业主编号", "业主名称"};
    for (int i = 0; i < 6; ++i) {
        const int width = data::columnWidth(QStringLiteral("SFSJ"), QLatin1String(parts[i].first));
        // A width of zero or less skips the check for that column.
        if (width > 0 && data::characterCount(*parts[i].second) > width)
            throw data::Error(QStringLiteral("%1“%2”超过收据可以记录的 %3 个字符，无法出据。可以只收费，不出据。")
                                  .arg(QString::fromUtf8(labels[i]), *parts[i].second)
                                  .arg(width));
    }
}

// The result is empty when the row's item was not carried into a later month.
QString laterMonthOf(data::Connection& c, const RoomKey& room, const QString& period, const CollectionItem& it)
{
    return carriedInto(c, {room, it.feeId, it.feeName}, period);
}

// True when every row of the room's month has its total (its charges are
// entered), so the month can be collected.
bool monthCharged(data::Connection& c, const RoomKey& room, const QString& period)
{
    // A month with no rows at all also counts as charged, since the count is zero.
    return c.scalar(QStringLiteral("SELECT count(*) FROM Fee WHERE RegionId = ? AND BuildID = ? AND UnitName = ? AND "
                                   "RoomNum = ? AND ownerID = ? AND ownerName = ? AND inDate = ? AND BYHJ IS NULL"),
                    {room.regionId, room.buildId, room.unitName, room.roomNum, room.ownerId, room.ownerName, period})
               .toInt()
           == 0;
}

// True when the month holds the planned row's item again without a total:
// the month was generated anew (its rows wait for their charges) since the
// row was listed with its total.
bool regeneratedSince(data::Connection& c, const RoomKey& room, const QString& period, const CollectionItem& it)
{
    return c.scalar(QStringLiteral("SELECT count(*) FROM Fee WHERE RegionId = ? AND BuildID = ? AND UnitName = ? AND "
                                   "RoomNum = ? AND ownerID = ? AND ownerName = ? AND inDate = ? AND FeeID = ? AND "
                                   "FeeName = ? AND BYHJ IS NULL"),
                    {room.regionId, room.buildId, room.unitName, room.roomNum, room.ownerId, room.ownerName, period,
                     it.feeId, it.feeName})
               .toInt()
           > 0;
}

// Marks a planned row collected if it is still there, uncollected, with the
// total that was listed. The test is part of the update, so a cashier at
// another workstation who marks the row first makes this update find nothing.
bool markCollected(data::Connection& c, const CollectionItem& it)
{
    // Binding the listed total into the WHERE clause means a total changed since planning also
    // makes the update find no row.
    const QVariant total = it.total.toVariant();
    QSqlQuery& q = c.execCached(QStringLiteral("UPDATE Fee SET SSJE = ?, flag = ? WHERE rid = ? AND BYHJ = ? AND %1 <> ?")
                                    .arg(c.dialect().trimmedSql(QStringLiteral("flag"))),
                                {total, kCollected, it.rid, total, kCollected});
    // Anything but exactly one affected row means the row was collected, changed or removed
    // elsewhere.
    return q.numRowsAffected() == 1;
}

Receipt insertReceipt(data::Connection& c, QSqlQuery& q, const CollectionPlan& plan, const QDate& today)
{
    const data::Dialect& d = c.dialect();
    const RoomKey& k = plan.room;
    // The statement is prepared on the query collect created before its transaction, so the query
    // outlives the rollback of a failure.
    if (!q.prepare(QStringLiteral("INSERT INTO SFSJ (RegionId, BuildId, UnitName, RoomNum, ownerId, ownerName, "
                                  "KPDate, SFzy, FSje) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   + d.returningRowId()))
        data::throwQueryError(q);
    const QVariantList values{k.regionId, k.buildId, k.unitName, k.roomNum, k.ownerId, k.ownerName,
                              d.dateTimeValue(QDateTime(today, QTime(0, 0))), receiptSummary(plan.summary),
                              plan.total.toVariant()};
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        data::throwQueryError(q);
    const qint64 rid = d.insertedRowId(q);
    // The receipt is read back because SJNum and the stored values come from the database. A
    // missing number throws before collect commits, so the marks are rolled back with it.
    QSqlQuery back = c.exec(QStringLiteral("SELECT SJNum, KPDate, SFzy, FSje FROM SFSJ WHERE rid = ?"), {rid});
    if (!back.next() || back.value(0).isNull())
        throw data::Error(QStringLiteral("收据号码未能生成。"));
    Receipt r;
    r.number = back.value(0).toLongLong();
    // When the driver gives no date type, the first ten characters of the text are parsed as an
    // ISO yyyy-MM-dd date.
    r.date = back.value(1).toDate().isValid() ? back.value(1).toDate()
                                              : QDate::fromString(back.value(1).toString().left(10), Qt::ISODate);
    r.room = k;
    r.summary = back.value(2).toString();
    r.amount = money(back.value(3));
    return r;
}

}  // namespace

QString CollectionPlan::message() const
{
    switch (outcome) {
    case Outcome::Ready:
        return QString();
    case Outcome::NothingDue:
        return QStringLiteral("该用户本月无应收项目！");
    case Outcome::EmptyItem:
        return QStringLiteral("你选择的是空项，无法操作！");
    case Outcome::AlreadyCollected:
        return QStringLiteral("该项费用已收取！请仔细核对！");
    case Outcome::NoAmount:
        return QStringLiteral("该项费用无金额！请仔细核对！");
    case Outcome::CarriedForward:
        // A single row uses carriedIntoMessage. A whole-room plan tells the user whether the later
        // month already has its charges.
        if (mode == CollectMode::Single)
            return carriedIntoMessage(laterMonth);
        return laterMonthCharged ? QStringLiteral("该月欠费已转入 %1 月，请收取该月费用。").arg(laterMonth)
                                 : QStringLiteral("该月欠费已转入 %1 月，请在该月费用录入后收取。").arg(laterMonth);
    }
    return QString();
}

QString CollectionResult::message() const
{
    switch (outcome) {
    case Outcome::Collected:
        return QString();
    case Outcome::NotReady:
        return QStringLiteral("没有可以收取的费用。");
    case Outcome::Changed:
        return QStringLiteral("费用已被收取或修改，请重新选择后再收费。");
    case Outcome::Regenerated:
        return QStringLiteral("另一台电脑刚刚重新生成了本月的收费表，费用可能有变动，请重新选择后再收费。");
    }
    return QString();
}

QString receiptSummary(const QString& summary)
{
    // The summary is cut to the width of SFSJ.SFzy, so a long list of item names fits the receipt
    // column.
    return data::cutToCharacters(summary, data::columnWidth(QStringLiteral("SFSJ"), QStringLiteral("SFzy")));
}

CollectionPlan planCollection(data::Connection& c, const RoomKey& room, const QString& period)
{
    CollectionPlan p;
    p.mode = CollectMode::All;
    p.room = room;
    p.period = period;
    QSqlQuery q = c.exec(kRowColumns + QStringLiteral("WHERE RegionId = ? AND BuildID = ? AND UnitName = ? AND "
                                                      "RoomNum = ? AND ownerID = ? AND ownerName = ? AND inDate = ? "
                                                      "ORDER BY rid"),
                         {room.regionId, room.buildId, room.unitName, room.roomNum, room.ownerId, room.ownerName,
                          period});
    // The rows are read before any other statement runs: the server's driver
    // streams a result, and a second statement would cut it.
    std::vector<CollectionItem> unpaid;
    // Rows with no total yet (BYHJ null) are left out, as are collected ones.
    while (q.next())
        if (!isCollected(q.value(13)) && !q.value(12).isNull())
            unpaid.push_back(itemOf(q));
    bool anyListed = false;
    QString carriedTo;
    for (CollectionItem& it : unpaid) {
        if (const QString later = laterMonthOf(c, room, period, it); !later.isEmpty()) {
            // When several items were carried, the smallest later month by string comparison is
            // kept.
            carriedTo = carriedTo.isEmpty() ? later : std::min(carriedTo, later);
            continue;
        }
        // A zero-total row stays in items, so collect marks it as well, but it adds nothing to the
        // total or the summary.
        it.listed = !it.total.isZero();
        if (it.listed) {
            anyListed = true;
            p.total += it.total;
            // Each name is followed by "、", so the summary ends with one.
            p.summary += it.feeName + QStringLiteral("、");
        }
        p.items.push_back(it);
    }
    // Totals that cancel, such as 50 and −50, also give NothingDue. CarriedForward is reported
    // only when nothing at all was listed.
    if (!anyListed || p.total.isZero()) {
        p.items.clear();
        p.total = Decimal(0);
        p.summary.clear();
        p.outcome = CollectionPlan::Outcome::NothingDue;
        if (!anyListed && !carriedTo.isEmpty()) {
            p.outcome = CollectionPlan::Outcome::CarriedForward;
            p.laterMonth = carriedTo;
            p.laterMonthCharged = monthCharged(c, room, carriedTo);
        }
        return p;
    }
    // The sum is rounded to two places.
    p.total = p.total.quantize(2);
    p.outcome = CollectionPlan::Outcome::Ready;
    return p;
}

CollectionPlan planSingleCollection(data::Connection& c, qint64 feeRowId)
{
    using Outcome = CollectionPlan::Outcome;
    CollectionPlan p;
    p.mode = CollectMode::Single;
    QSqlQuery q = c.exec(kRowColumns + QStringLiteral("WHERE rid = ?"), {feeRowId});
    // A missing row and a row without a total both count as an empty item.
    if (!q.next() || q.value(12).isNull()) {
        p.outcome = Outcome::EmptyItem;
        return p;
    }
    if (isCollected(q.value(13))) {
        p.outcome = Outcome::AlreadyCollected;
        return p;
    }
    const CollectionItem it = itemOf(q);
    if (it.total.isZero()) {
        p.outcome = Outcome::NoAmount;
        return p;
    }
    p.room = roomOf(q);
    p.period = q.value(7).toString();
    // A single row is refused as soon as it was carried forward; the whole-room plan skips such
    // rows instead.
    p.laterMonth = laterMonthOf(c, p.room, p.period, it);
    if (!p.laterMonth.isEmpty()) {
        p.outcome = Outcome::CarriedForward;
        return p;
    }
    p.items.push_back(it);
    p.total = it.total;
    p.summary = it.feeName;
    p.outcome = Outcome::Ready;
    return p;
}

CollectionResult collect(data::Connection& c, const CollectionPlan& plan, bool writeReceipt, const QDate& today)
{
    using Outcome = CollectionResult::Outcome;
    CollectionResult r;
    // An unready or empty plan returns r unchanged, and nothing is written.
    if (!plan.ready() || plan.items.empty())
        return r;
    // The key is checked before the transaction starts; its data::Error leaves everything
    // unwritten.
    if (writeReceipt)
        checkReceiptKey(plan.room);

    QSqlQuery receipt = c.newQuery();  // released after the guard has rolled back a failure
    data::Transaction tx(c);
    // The lock is taken before any row is re-tested.
    lockFees(c);
    for (const CollectionItem& it : plan.items) {
        // Each item is re-tested for a carry-over, then marked. The first failure returns without
        // commit, so earlier marks in this loop are dropped too.
        if (!laterMonthOf(c, plan.room, plan.period, it).isEmpty() || !markCollected(c, it)) {
            r.outcome = regeneratedSince(c, plan.room, plan.period, it) ? Outcome::Regenerated : Outcome::Changed;
            r.marked = 0;
            return r;
        }
        ++r.marked;
    }
    // The receipt is written only after every item was marked, inside the same transaction.
    if (writeReceipt)
        r.receipt = insertReceipt(c, receipt, plan, today);
    tx.commit();
    r.outcome = Outcome::Collected;
    return r;
}

}  // namespace fees
