// Statements run straight on the embedded database: values copied exactly,
// errors reported, and the connection's transaction respected.

#include "platform/data/Error.h"
#include "platform/engine/DirectStatement.h"
#include "platform/engine/StoredNumber.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

using engine::DirectStatement;
using engine::StoredValue;

// init() gives each test a fresh database in c and a table t whose columns a and b have no
// declared type, so each value keeps its own storage type.
class TestDirectStatement : public QObject {
    Q_OBJECT
    std::unique_ptr<data::Connection> c;

private slots:
    void init()
    {
        c = testsupport::freshDatabase();
        // On a connection the direct statement cannot reach, constructing one must throw, and the
        // remaining checks are skipped.
        if (!DirectStatement::available(*c)) {
            QVERIFY_THROWS_EXCEPTION(data::Error, DirectStatement(*c, "SELECT 1"));
            QSKIP("only the embedded database is reached directly");
        }
        c->exec("CREATE TABLE t (a, b)");
    }

    void storedValuesAreCopiedExactly()
    {
        // A float that no short decimal text reproduces, a wide integer,
        // text, a blob and a null.
        c->exec("INSERT INTO t (a) VALUES (0.1 + 0.2), (9007199254740993), ('水费 '), (x'00ff'), (NULL)");
        // A reading and a writing statement are open at the same time on one connection.
        DirectStatement read(*c, "SELECT a FROM t ORDER BY rowid");
        DirectStatement write(*c, "INSERT INTO t (b) VALUES (?)");
        std::vector<StoredValue> kept;
        while (read.step())
            kept.push_back(read.value(0));
        QCOMPARE(kept.size(), size_t(5));
        QVERIFY(kept[4].isNull());
        for (const StoredValue& v : kept) {
            write.bindValue(0, v);
            write.run();
        }
        // The join pairs each of the first five rows with the row five after it, which holds its
        // copy. IS lets the two nulls match, and typeof requires that each storage type was kept.
        // All five pairs must match.
        QCOMPARE(c->scalar("SELECT count(*) FROM t x JOIN t y ON x.a IS y.b AND typeof(x.a) = typeof(y.b) "
                           "WHERE x.rowid <= 5 AND y.rowid = x.rowid + 5").toInt(), 5);
    }

    void aNumberWorkedOutFromItsTextIsTheOneTheDatabaseStores()
    {
        // Every cent up to a thousand and the edges of what is worked out:
        // the same type and the same bits as the database's own conversion.
        c->exec("CREATE TABLE n (k INTEGER PRIMARY KEY, fromText numeric(18,2), bound numeric(18,2))");
        // These are edge texts of the conversion: signs, leading zeros, a bare or trailing dot, an
        // exponent, the empty text and long values.
        QList<QByteArray> texts{"0", "-0", "0.00", "-0.50", "007", "123456789012345", "-99999999999.9999",
                                "0.1", "1234567890123.45", "9999999999999.99", "1e5", ".5", "5.", "+1", "",
                                "1234567890123456.00", "3.14159265358979", "-597940284035970.02"};
        // cents runs from 0 to 99999, giving "0.00" up to "999.99"; for example, cents 705 gives
        // "7" + "." + "05" = "7.05".
        for (int cents = 0; cents < 100000; ++cents)
            texts << QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
        // One transaction spans the roughly hundred thousand inserts.
        data::Transaction tx(*c);
        DirectStatement write(*c, "INSERT INTO n (fromText, bound) VALUES (?, ?)");
        for (const QByteArray& text : texts) {
            write.bindUtf8(0, text.constData(), int(text.size()));
            // storedNumber() predicts what the database makes of the text. bound gets that integer
            // or real, or else the text itself, which leaves the conversion to the database.
            const engine::StoredNumber n = engine::storedNumber(text.constData(), int(text.size()));
            if (n.kind == engine::StoredNumber::Kind::Integer)
                write.bindInteger(1, n.integer);
            else if (n.kind == engine::StoredNumber::Kind::Real)
                write.bindReal(1, n.real);
            else
                write.bindUtf8(1, text.constData(), int(text.size()));
            write.run();
        }
        tx.commit();
        // Every row must agree in both value and storage type.
        QCOMPARE(c->scalar("SELECT count(*) FROM n WHERE bound IS fromText AND typeof(bound) = typeof(fromText)")
                     .toInt(),
                 int(texts.size()));

        // Beyond 15 significant digits the database's conversion rounds: a
        // whole value is given exactly, any other is marked for its text.
        const auto kind = [](const QByteArray& t) { return engine::storedNumber(t.constData(), int(t.size())); };
        // Sixteen significant digits with a zero fraction still give the exact integer.
        QCOMPARE(kind("9931127717967397.0").integer, Q_INT64_C(9931127717967397));
        QCOMPARE(kind("-999999999999999999").integer, Q_INT64_C(-999999999999999999));
        for (const char* t : {"9999999999999999.99", "-123456789012345.6789", "0.1234567890123456"})
            QVERIFY2(kind(t).kind == engine::StoredNumber::Kind::Rounded, t);
        for (const char* t : {"1234567890123.4500", "0.000000000000000001"})
            QVERIFY2(kind(t).kind == engine::StoredNumber::Kind::None, t);
    }

    void textIsBoundTrimmedAndComparedWithoutBlanks()
    {
        DirectStatement write(*c, "INSERT INTO t (a) VALUES (?)");
        // The test name says the text is bound trimmed; the last check below reads back the bare
        // word.
        write.bindText(0, "未收取  ");
        write.run();
        // Control characters are trimmed too; an ideographic space is text.
        c->exec("INSERT INTO t (a) VALUES (' 未收取\t'), ('未收取　'), ('已收取')");
        DirectStatement read(*c, "SELECT a FROM t ORDER BY rowid");
        QList<bool> same;
        while (read.step())
            same << read.textIs(0, QString("未收取").toUtf8());
        QCOMPARE(same, QList<bool>({true, true, false, false}));
        QCOMPARE(c->scalar("SELECT a FROM t ORDER BY rowid").toString(), QString("未收取"));
    }

    void errorsAreReportedAndTheTransactionHolds()
    {
        // The trigger aborts any insert whose value is 'x', with the message 'no x'.
        c->exec("CREATE TRIGGER no_x BEFORE INSERT ON t WHEN NEW.a = 'x' BEGIN SELECT RAISE(ABORT, 'no x'); END");
        DirectStatement write(*c, "INSERT INTO t (a) VALUES (?)");
        {
            data::Transaction tx(*c);
            write.bindText(0, "y");
            write.run();
            write.bindText(0, "x");
            try {
                write.run();
                QFAIL("the refused row was written");
            } catch (const data::Error& e) {
                QVERIFY(e.message().contains("no x"));
            }
            // The statement can be run again after the error.
            write.bindText(0, "z");
            // After the refused run, the same statement takes a new value and runs again.
            write.run();
        }
        // The transaction left its scope without commit(), so rows 'y' and 'z' were both undone.
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 0);
        // A statement that fails to prepare throws on construction.
        QVERIFY_THROWS_EXCEPTION(data::Error, DirectStatement(*c, "SELECT nothing FROM nowhere"));
    }
};

WYGL_TEST(TestDirectStatement)
#include "tst_DirectStatement.moc"
