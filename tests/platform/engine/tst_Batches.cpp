/*
 * Checks the batch writers against the Fee table: a batch insert must carry awkward texts,
 * decimals and integers through in the order given, and a batch update must change only the rows
 * it names by rid. The insert test fills four columns in batches of four and adds one more row a
 * value at a time. It then reads the rows back by rid. The helpers below read one Fee column of
 * one row and round decimals to two places so that they compare with expected text values.
 */
#include "platform/data/Connection.h"
#include "platform/data/Decimal.h"
#include "platform/data/Error.h"
#include "platform/engine/Engine.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace {

data::Decimal d(const QString& text)
{
    return data::Decimal::fromString(text);
}

// The embedded database hands decimals back as binary floats: two places.
data::Decimal money(const QVariant& v)
{
    // For example, a stored 1.05 that comes back as a nearby binary float still compares equal to
    // d("1.05").
    return data::Decimal::fromVariant(v).quantize(2);
}

QVariant feeValue(data::Connection& c, const QString& column, qint64 rid)
{
    // The column name is spliced into the SQL text and only the rid is bound, so callers pass a
    // known column name.
    return c.scalar(QString("SELECT %1 FROM Fee WHERE rid = ?").arg(column), {rid});
}

data::Decimal amount(data::Connection& c, const QString& column, qint64 rid)
{
    return money(feeValue(c, column, rid));
}

QString text(data::Connection& c, const QString& column, qint64 rid)
{
    return feeValue(c, column, rid).toString();
}

}  // namespace

class TestBatches : public QObject {
    Q_OBJECT
private slots:
    // Texts that a server's array text must carry through unchanged, in
    // batches of four: two whole batches and a shorter last one.
    void writeEveryValueInOrder()
    {
        const QStringList texts{"a\"b", "c\\d", "e,f", "{g}", "NULL", "", "张三 李四", "it's", " x "};
        auto c = testsupport::freshDatabase();
        // The batch size is 4, and the nine rows from add() plus the one built value by value make
        // ten, written as 4, 4 and a last 2 on flush().
        engine::BatchInsert out(*c, "Fee", {"RoomNum", "ownerName", "BYFee", "DL"}, 4);
        // Row i gets RoomNum i, one of the texts, BYFee "i.05" and DL i.
        for (int i = 0; i < texts.size(); ++i)
            out.add({QString::number(i), texts[i], QString("%1.05").arg(i), i});
        // The same row given a value at a time, as UTF-8 text or null.
        const QByteArray room = QByteArray("null");
        // "null" here is four letters of text for RoomNum, not a null.
        out.addUtf8(room.constData(), int(room.size()));
        out.addNull();
        out.addNull();
        out.addNull();
        out.endRow();
        out.flush();
        QCOMPARE(out.written(), texts.size() + 1);
        // A one-value row for four columns is expected to throw, whether given whole or value by
        // value.
        QVERIFY_THROWS_EXCEPTION(data::Error, out.add({"1"}));
        out.addNull();
        QVERIFY_THROWS_EXCEPTION(data::Error, out.endRow());

        // Ordering by rid gives back the rows in the order written; their rids are kept for the
        // update.
        QSqlQuery q = c->exec("SELECT rid, RoomNum, ownerName, BYFee, DL FROM Fee ORDER BY rid");
        QList<qint64> rows;
        for (int i = 0; i < texts.size(); ++i) {
            QVERIFY(q.next());
            rows << q.value(0).toLongLong();
            QCOMPARE(q.value(1).toString(), QString::number(i));
            QCOMPARE(q.value(2).toString(), texts[i]);
            QCOMPARE(money(q.value(3)), d(QString("%1.05").arg(i)));
            QCOMPARE(q.value(4).toInt(), i);
        }
        // The tenth row, whose last three columns were given as nulls.
        QVERIFY(q.next());
        QVERIFY(q.value(2).isNull() && q.value(3).isNull() && q.value(4).isNull());

        // The batch size is 2, so three updates make one full batch and a remainder that flush()
        // writes.
        engine::BatchUpdate update(*c, "Fee", {"BYFee", "ownerName"}, 2);
        update.add(rows[0], {"10.25", texts[1]});
        // An empty QVariant sets BYFee to null.
        update.add(rows[3], {QVariant(), texts[0]});
        update.add(rows[4], {"-3", texts[4]});
        update.flush();
        QCOMPARE(update.changed(), 3);
        QCOMPARE(amount(*c, "BYFee", rows[0]), d("10.25"));
        QCOMPARE(text(*c, "ownerName", rows[0]), texts[1]);
        QVERIFY(amount(*c, "BYFee", rows[3]).isNull());
        QCOMPARE(text(*c, "ownerName", rows[4]), texts[4]);
        // Row 1 was not named in the update and keeps its inserted 1.05.
        QCOMPARE(amount(*c, "BYFee", rows[1]), d("1.05"));
    }
};

WYGL_TEST(TestBatches)
#include "tst_Batches.moc"
