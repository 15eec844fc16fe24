// The set-up tool from the command line: it explains itself, an option it
// does not know changes nothing, least of all by becoming a file name, it
// upgrades an earlier database in place, and a failure is one Chinese line
// with the driver's and the system's English in its log.

#include "platform/data/Connection.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// code stays -1 when the tool does not finish within the wait, so any exit-code comparison then
// fails.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool built at WYGL_SETUP_TOOL with folder as its working directory, so a relative
// connection file, the database and the log all land in folder.
Run setup(const QString& folder, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(WYGL_SETUP_TOOL), args);
    Run r;
    // Waits at most 60 seconds; on a timeout the output stays empty.
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitCode();
    // Output is decoded as UTF-8 so the Chinese messages compare as text.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

class TestSetupTool : public QObject {
    Q_OBJECT
private slots:
    // Help rows expect exit code 0 and refused rows expect 2. says is the text expected beside the
    // usage line.
    void helpAndRefusedOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");  // in the output the usage goes to
        // An empty says is contained in any string, so for help only the usage line is checked.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("-h with a file") << QStringList{"-h", "conn.udl"} << 0 << "";
        QTest::newRow("unknown option") << QStringList{"--if_new"} << 2 << "不认识的选项“--if_new”。";
        QTest::newRow("unknown short option") << QStringList{"-x", "conn.udl"} << 2 << "不认识的选项“-x”。";
        QTest::newRow("two files") << QStringList{"a.udl", "b.udl"} << 2 << "只能给出一个连接文件。";
        QTest::newRow("create and upgrade") << QStringList{"--if-new", "--upgrade"} << 2
                                            << "--if-new 和 --upgrade 不能同时使用。";
        QTest::newRow("sql of no backend") << QStringList{"--print-sql"} << 2 << "--print-sql 后面应是 sqlite 或 postgres。";
        // Only the tail of the message is matched here.
        QTest::newRow("sql of another backend") << QStringList{"--print-sql", "mysql"} << 2 << "而不是“mysql”。";
        QTest::newRow("sql and a file") << QStringList{"--print-sql", "sqlite", "conn.udl"} << 2
                                        << "--print-sql 不能与其他选项或连接文件同时使用。";
    }
    void helpAndRefusedOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const Run r = setup(dir.path(), args);
        QCOMPARE(r.code, code);
        // Help prints the usage to standard output; a refusal prints it to standard error.
        const QString usageGoesTo = code == 0 ? r.out : r.err;
        QVERIFY2(usageGoesTo.contains("用法：wygl-setup [--if-new | --upgrade] [连接文件]"), qPrintable(r.out + r.err));
        QVERIFY2(usageGoesTo.contains(says), qPrintable(usageGoesTo));
        // Nothing was written: no connection file, no database, no file named after an option.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }

    void aFileNamedLikeAnOptionAfterTheEnd()
    {
        QTemporaryDir dir;
        // "--" ends option parsing, so "-odd.udl" is taken as the connection file's name.
        const Run r = setup(dir.path(), {"--", "-odd.udl"});
        QCOMPARE(r.code, 0);
        QVERIFY(QFile::exists(dir.filePath("-odd.udl")));
        QVERIFY(QFile::exists(dir.filePath("Region.db")));
        // It reports its work in Chinese, as it explains itself.
        QVERIFY2(r.out.startsWith("已写入连接文件 ") && r.out.contains("指向内嵌数据库 Region.db。\n已建立数据库 ")
                     && r.out.contains("Region.db，第一个帐户为“"),
                 qPrintable(r.out));
    }

    // The printed script makes the database the set-up makes, and the tool
    // touches nothing while printing it.
    void printsTheSqlOfWhatItCreates()
    {
        QTemporaryDir dir;
        const Run printed = setup(dir.path(), {"--print-sql", "sqlite"});
        QCOMPARE(printed.code, 0);
        // Printing the script must leave the folder empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
        QCOMPARE(setup(dir.path(), {}).code, 0);
        // Lists the type, name and SQL of every sqlite_master entry in name order, so two
        // databases compare entry by entry down to the SQL text.
        auto schemaOf = [](const QString& file) {
            data::ConnectionSpec spec;
            spec.database = file;
            QStringList out;
            auto c = data::Connection::open(spec);
            for (QSqlQuery q = c->exec("SELECT type, name, sql FROM sqlite_master ORDER BY name"); q.next();)
                out << q.value(0).toString() + ' ' + q.value(1).toString() + ' ' + q.value(2).toString();
            return out;
        };
        sqlite3* script = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(dir.filePath("script.db")), &script), SQLITE_OK);
        // The printed script goes straight through sqlite3_exec rather than through
        // data::Connection, so it must stand on its own as SQL.
        const int ran = sqlite3_exec(script, printed.out.toUtf8().constData(), nullptr, nullptr, nullptr);
        // The handle is closed before the result is checked, so a failed run does not keep the
        // file open.
        sqlite3_close(script);
        QCOMPARE(ran, SQLITE_OK);
        const QStringList made = schemaOf(dir.filePath("Region.db"));
        // 67 + 1 + 29 + 2 = 99 entries.
        QCOMPARE(made.size(), 67 + 1 + 29 + 2);  // tables, the view, indexes, identity triggers
        QCOMPARE(schemaOf(dir.filePath("script.db")), made);
        QVERIFY(setup(dir.path(), {"--print-sql", "postgres"}).out.contains("SJNum integer GENERATED BY DEFAULT AS IDENTITY"));
    }

    void upgradingAnEarlierDatabase()
    {
        QTemporaryDir dir;
        Run r = setup(dir.path(), {"--upgrade"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.startsWith("wygl-setup: 找不到连接文件 "), qPrintable(r.err));
        // A failed upgrade writes no connection file and no database.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});

        QCOMPARE(setup(dir.path(), {}).code, 0);
        data::ConnectionSpec spec;
        spec.database = dir.filePath("Region.db");
        {
            auto c = data::Connection::open(spec);
            testsupport::makeTelephonesNumbers(*c);
            c->exec("INSERT INTO Owner (ownerId, Phone) VALUES ('D1-B1-001', 2584561234)");
        }
        r = setup(dir.path(), {"--upgrade"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("已升级数据库 ") && r.err.isEmpty(), qPrintable(r.out + r.err));
        QCOMPARE(data::Connection::open(spec)->scalar("SELECT Phone FROM Owner").toString(), QString("2584561234"));
        // Run again, the tool reports that no upgrade is needed and still exits with 0.
        r = setup(dir.path(), {"--upgrade"});
        QVERIFY2(r.code == 0 && r.out.contains("不需要升级"), qPrintable(r.out + r.err));
        // Successful runs write no log file.
        QVERIFY(!QFile::exists(dir.filePath("wygl-setup.log")));
    }

    void aFailureSaysItsCauseAndLogsTheDetail_data()
    {
        // An empty udl means no file is written beforehand, so the tool must create the one named.
        QTest::addColumn<QString>("udl");    // the connection file's text ("" for none)
        QTest::addColumn<QString>("file");   // the connection file named
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("logged");
        // The folder "missing" does not exist, so writing the connection file fails.
        QTest::newRow("folder missing") << "" << "missing/conn.udl" << "无法写入连接文件 missing/conn.udl：文件夹 "
                                        << "No such file or directory";
        // The connection file points at a server address and port the tool cannot connect to.
        QTest::newRow("server not there")
            << "[oledb]\nProvider=PostgreSQL;Data Source=127.0.0.1;Port=1;Initial Catalog=Region;User ID=u\n"
            << "conn.udl" << "连接不上数据库服务器 127.0.0.1:1：" << "cannot connect";
    }
    void aFailureSaysItsCauseAndLogsTheDetail()
    {
        QFETCH(QString, udl);
        QFETCH(QString, file);
        QFETCH(QString, cause);
        QFETCH(QString, logged);
        QTemporaryDir dir;
        if (!udl.isEmpty()) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(udl.toUtf8());
        }
        const Run r = setup(dir.path(), {file});
        QCOMPARE(r.code, 1);
        const QString log = dir.filePath("wygl-setup.log");
        // SkipEmptyParts drops the trailing newline, so exactly two lines mean the cause line and
        // the pointer to the log.
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // The English detail must appear only in the log, never in the line shown to the user.
        QVERIFY2(lines[0].startsWith("wygl-setup: " + cause) && !lines[0].contains(logged), qPrintable(r.err));
        QCOMPARE(lines[1], "（详细情况记在 " + log + "。）");
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(f.readAll()).contains(logged), qPrintable(log));
    }
};

WYGL_TEST(TestSetupTool)
#include "tst_SetupTool.moc"
