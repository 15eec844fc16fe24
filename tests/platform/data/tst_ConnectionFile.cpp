/*
 * Tests how connection files and connection strings are read and written, how a failed connection
 * is explained, and how transactions nest. writeFile puts each test file into a temporary
 * directory, and errorOf turns a thrown data::Error into its message so a case can check the
 * wording. An empty message from errorOf means nothing was thrown. The cases cover a SQLite path
 * resolved beside the file, UTF-16 text with a byte order mark, keys in any case, refused inputs,
 * driver messages reworded into a cause, a round trip through the writer, and transactions nested
 * by savepoints.
 */
#include "platform/data/Connection.h"
#include "platform/data/ConnectionFile.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Error.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Every call writes to the same name, conn.udl, and Truncate replaces what an earlier call wrote
// there. So within one directory only the latest bytes are read back.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("conn.udl");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Only data::Error is caught; any other exception goes on to the test framework. When f returns
// normally the result is empty, so a contains() check on it fails when nothing was thrown.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const data::Error& e) {
        return e.message();
    }
    return QString();
}
}  // namespace

class TestConnectionFile : public QObject {
    Q_OBJECT
private slots:
    void readsSqliteRelativeToTheFile()
    {
        QTemporaryDir dir;
        // The [oledb] header and the line starting with ';' are skipped. Data Source is a bare
        // file name, so it is expected back joined to the connection file's own directory.
        const QString path = writeFile(dir, "[oledb]\n; comment line\nProvider=SQLite;Data Source=Region.db\n");
        const auto target = data::readConnectionFile(path);
        QCOMPARE(target.backend, data::Backend::SQLite);
        QCOMPARE(target.database, dir.filePath("Region.db"));
    }

    void readsUtf16WithByteOrderMark()
    {
        QTemporaryDir dir;
        QString text = "[oledb]\r\nProvider=PostgreSQL;Data Source=db.office;Port=5433;Initial Catalog=Region;"
                       "User ID=\"office\";Password=秘密\r\n";
        // FF FE is the little-endian UTF-16 byte order mark. The text follows as two bytes per
        // code unit, with CRLF line ends and a quoted User ID that should come back without its
        // quotes.
        QByteArray bytes("\xFF\xFE");
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const auto target = data::readConnectionFile(writeFile(dir, bytes));
        QCOMPARE(target.backend, data::Backend::PostgreSQL);
        QCOMPARE(target.host, QString("db.office"));
        QCOMPARE(target.port, 5433);
        QCOMPARE(target.database, QString("Region"));
        QCOMPARE(target.user, QString("office"));
        QCOMPARE(target.password, QString("秘密"));
    }

    void keysIgnoreCase()
    {
        // Every key is written in a different case from the file above, and no Port is given. The
        // port is then expected to be the PostgreSQL default, 5432.
        const auto target = data::parseConnectionLine("provider=postgresql;DATA SOURCE=h;initial catalog=X", "/tmp");
        QCOMPARE(target.host, QString("h"));
        QCOMPARE(target.database, QString("X"));
        QCOMPARE(target.port, 5432);
    }

    void clearErrors()
    {
        QTemporaryDir dir;
        // Four refusals, each checked by a fragment of its message: a file that is not there, an
        // unsupported provider, a file holding only a header and a comment, and a port that is not
        // a number.
        QVERIFY(errorOf([&] { data::readConnectionFile(dir.filePath("conn.udl")); }).contains("找不到连接文件"));
        QVERIFY(errorOf([&] { data::readConnectionFile(writeFile(dir, "Provider=Oracle;Data Source=x")); })
                    .contains("不受支持"));
        QVERIFY(errorOf([&] { data::readConnectionFile(writeFile(dir, "[oledb]\n; nothing\n")); })
                    .contains("没有连接串"));
        QVERIFY(errorOf([&] { data::readConnectionFile(writeFile(dir, "Provider=PostgreSQL;Port=abc")); })
                    .contains("端口"));
    }

    void missingDatabaseFileIsRefusedNotCreated()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "Provider=SQLite;Data Source=none.db");
        // The SQLite driver would create a missing file on open. The check that none.db is still
        // absent afterwards shows that openFile refuses the missing file instead.
        const QString why = errorOf([&] { data::Connection::openFile(path); });
        QVERIFY2(why.contains("找不到数据库文件"), qPrintable(why));
        QVERIFY(!QFile::exists(dir.filePath("none.db")));
    }

    void serverThatDoesNotAnswer()
    {
        data::ConnectionSpec target;
        target.backend = data::Backend::PostgreSQL;
        target.host = "127.0.0.1";
        target.port = 1;  // nothing listens there
        target.database = "Region";
        const QString why = errorOf([&] { data::Connection::open(target); });
        // Port 1 is expected to refuse the connection. The message has to begin with the target's
        // host and port, joined by a colon.
        QVERIFY2(why.startsWith("连接不上数据库服务器 127.0.0.1:1："), qPrintable(why));
    }

    // The cause in Chinese with what to check; the driver's English goes to the log.
    void causesOfAFailedConnection_data()
    {
        // driverText is the raw message from the driver. cause is the expected start of the text
        // that connectionFailureCause builds from the target's host, port, database and user.
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no such database")
            << "connection to server at \"h\" (10.0.0.2), port 5432 failed: FATAL:  database \"Region\" does not "
               "exist\nQPSQL: Unable to connect"
            << "数据库服务器 h:5432 上没有数据库“Region”";
        QTest::newRow("password") << "FATAL:  password authentication failed for user \"u\""
                                  << "数据库服务器 h:5432 不接受用户“u”的登录";
        QTest::newRow("unknown host") << "could not translate host name \"h\" to address"
                                      << "找不到数据库服务器“h”";
    }
    void causesOfAFailedConnection()
    {
        QFETCH(QString, driverText);
        QFETCH(QString, cause);
        data::ConnectionSpec target;
        target.backend = data::Backend::PostgreSQL;
        target.host = "h";
        target.port = 5432;
        target.database = "Region";
        target.user = "u";
        const QString why = data::connectionFailureCause(target, driverText);
        QVERIFY2(why.startsWith(cause), qPrintable(why));
        // The driver's own markers must not appear in the cause shown to the user.
        QVERIFY2(!why.contains("FATAL") && !why.contains("QPSQL"), qPrintable(why));
    }

    void roundTripThroughTheWriter()
    {
        QTemporaryDir dir;
        data::ConnectionSpec target;
        target.backend = data::Backend::PostgreSQL;
        target.host = "10.0.0.2";
        target.port = 6543;
        target.database = "Office";
        target.user = "u";
        target.password = "p";
        // connectionFileText is written out as UTF-8 without a byte order mark and read back
        // through readConnectionFile. Each connection field must survive the round trip; the
        // backend is not compared.
        const auto back = data::readConnectionFile(writeFile(dir, data::connectionFileText(target).toUtf8()));
        QCOMPARE(back.host, target.host);
        QCOMPARE(back.port, target.port);
        QCOMPARE(back.database, target.database);
        QCOMPARE(back.user, target.user);
        QCOMPARE(back.password, target.password);
    }

    void transactionsNestBySavePoints()
    {
        auto c = testsupport::emptyDatabase();
        c->exec("CREATE TABLE t (v integer)");
        {
            // A Transaction that leaves its scope without commit() rolls back. The inner one,
            // opened while outer is active, undoes only row 2, and outer.commit keeps row 1.
            data::Transaction outer(*c);
            c->exec("INSERT INTO t VALUES (1)");
            {
                data::Transaction inner(*c);
                c->exec("INSERT INTO t VALUES (2)");
            }  // inner rolled back
            outer.commit();
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 1);
        {
            // Row 3 goes because this outer transaction is never committed. A depth of 0
            // afterwards shows that every scope closed its transaction.
            data::Transaction outer(*c);
            c->exec("INSERT INTO t VALUES (3)");
        }  // outer rolled back
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 1);
        QCOMPARE(c->transactionDepth(), 0);
    }
};

WYGL_TEST(TestConnectionFile)
#include "tst_ConnectionFile.moc"
