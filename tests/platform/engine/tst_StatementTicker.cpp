// Long statements call back so that the window is painted meanwhile, and a
// stop asked for from the call back ends the statement, the connection still
// usable.

#include "platform/data/Connection.h"
#include "platform/data/Error.h"
#include "platform/engine/DirectStatement.h"
#include "platform/engine/StatementTicker.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

class TestStatementTicker : public QObject {
    Q_OBJECT
    std::unique_ptr<data::Connection> c;

private slots:
    void init() { c = testsupport::freshDatabase(); }

    void oneLongStepOfTheDatabaseKeepsTheWindowPaintedAndCanBeStopped()
    {
        // A statement the database works on for a while in one step (the
        // embedded engine cannot call back from inside it; the server
        // answers only at its end): the window is painted meanwhile, and a
        // stop asked for there ends it, the connection still usable.
        const QString slow = testsupport::onPostgres()
                                 ? "SELECT pg_sleep(0.4)"
                                 : "SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 1000000) SELECT i FROM n ORDER BY -i)";
        int calls = 0;
        engine::StatementTicker(*c, [&] { ++calls; }).run(slow);
        QVERIFY2(calls >= 3, qPrintable(QString::number(calls)));
        QVERIFY_THROWS_EXCEPTION(data::Error, engine::StatementTicker(*c, [] { throw data::Error("stop"); }).run(slow));
        QCOMPARE(c->scalar("SELECT 1").toInt(), 1);
    }

    void aLongStatementCallsBackAndCanBeStopped()
    {
        if (!engine::DirectStatement::available(*c))
            QSKIP("the embedded database calls back from inside a statement");
        // One statement of millions of engine steps: the window is painted
        // from inside it, and a stop asked for there fails the statement
        // without harming the connection.
        const QString longOne = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000) "
                                "SELECT count(*) FROM n";
        int calls = 0;
        {
            const engine::StatementTicker ticker(*c, [&] { ++calls; });
            QCOMPARE(c->scalar(longOne).toInt(), 2000000);
        }
        QVERIFY2(calls > 5, qPrintable(QString::number(calls)));

        c->exec("CREATE TABLE t (a)");
        c->exec("INSERT INTO t (a) VALUES (1)");
        c->begin();
        c->exec("INSERT INTO t (a) VALUES (2)");
        {
            const engine::StatementTicker ticker(*c, [] { throw data::Error("stop"); });
            QVERIFY_THROWS_EXCEPTION(data::Error, c->scalar(longOne));
        }
        c->rollback();
        QCOMPARE(c->scalar("SELECT group_concat(a) FROM t").toString(), QString("1"));

        // Once the ticker is gone nothing is called any more.
        calls = 0;
        c->scalar(longOne);
        QCOMPARE(calls, 0);
    }
};

WYGL_TEST(TestStatementTicker)
#include "tst_StatementTicker.moc"
