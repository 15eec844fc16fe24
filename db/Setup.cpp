// wygl-setup: creates a new database for the property office system, or
// upgrades one an earlier version of it made.
//
//   wygl-setup [--if-new | --upgrade] [conn.udl]
//   wygl-setup --print-sql sqlite|postgres
//
// With --if-new, a database that already has tables is left alone quietly
// (the start script uses this to create the database only on first use).
// Reads the data-link file (default: conn.udl in the current folder). When the
// file does not exist, writes one for an embedded database "Region.db" beside
// it. Creates the tables, the first account, the company row and the national
// standard lists, and refuses to touch a database that already has tables.
// With --upgrade, brings a database made by an earlier version to the present
// schema in one transaction and creates nothing. --print-sql prints the SQL
// that creates the tables on a backend, for a database administrator, and
// touches nothing. --help prints the usage; an option it does not know is
// refused before anything is read or written.
//
// Each failure is one Chinese line saying its cause; the driver's and the
// system's own (English) words go to wygl-setup.log beside the connection file.

#include "platform/data/Connection.h"
#include "platform/data/Error.h"
#include "platform/data/SchemaScript.h"
#include "platform/engine/Engine.h"
#include "session/DatabaseSetup.h"
#include "session/DatabaseUpgrade.h"
#include "SetupLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <iostream>

namespace {

const char* const kUsage =
    "用法：wygl-setup [--if-new | --upgrade] [连接文件]\n"
    "      wygl-setup --print-sql sqlite|postgres\n"
    "为物业管理系统建立新的数据库：全部数据表、第一个帐户、公司信息和国家标准的代码表\n"
    "（民族、文化程度、政治面貌、证件类型、与业主关系）。\n"
    "\n"
    "  连接文件     默认为当前文件夹中的 conn.udl；文件不存在时，写入一个\n"
    "               指向同一文件夹中内嵌数据库 Region.db 的连接文件\n"
    "  --if-new     数据库中已有数据表时什么也不做（首次使用时建库）\n"
    "  --upgrade    把旧版本建立的数据库升级到本版本（一次完成，其他数据不变），\n"
    "               不建立任何东西\n"
    "  --print-sql  输出在 SQLite 或 PostgreSQL 上建立全部数据表的 SQL 脚本\n"
    "               （供数据库管理员使用），不读写任何数据库\n"
    "  -h, --help   显示本说明\n"
    "  --           其后的参数都是文件名\n";

struct Arguments {
    bool help = false;
    bool ifNew = false;
    bool upgrade = false;
    QString printSql;  // the backend whose SQL is printed, "" for none
    QString udl;
    QString error;  // why the arguments are refused
};

Arguments parse(const QStringList& args)
{
    Arguments a;
    bool optionsEnd = false;
    bool backendNext = false;
    QStringList files;
    for (const QString& arg : args) {
        if (backendNext) {
            backendNext = false;
            a.printSql = arg;
            if (arg != u"sqlite" && arg != u"postgres")
                a.error = QStringLiteral("--print-sql 后面应是 sqlite 或 postgres，而不是“%1”。").arg(arg);
        } else if (!optionsEnd && arg == u"--")
            optionsEnd = true;
        else if (!optionsEnd && (arg == u"--help" || arg == u"-h"))
            a.help = true;
        else if (!optionsEnd && arg == u"--if-new")
            a.ifNew = true;
        else if (!optionsEnd && arg == u"--upgrade")
            a.upgrade = true;
        else if (!optionsEnd && arg == u"--print-sql")
            backendNext = true;
        else if (!optionsEnd && arg.startsWith(u'-') && arg != u"-")
            a.error = QStringLiteral("不认识的选项“%1”。").arg(arg);
        else
            files << arg;
        if (!a.error.isEmpty())
            return a;
    }
    if (backendNext)
        a.error = QStringLiteral("--print-sql 后面应是 sqlite 或 postgres。");
    else if (!a.printSql.isEmpty() && (a.ifNew || a.upgrade || !files.isEmpty()))
        a.error = QStringLiteral("--print-sql 不能与其他选项或连接文件同时使用。");
    else if (files.size() > 1)
        a.error = QStringLiteral("只能给出一个连接文件。");
    else if (a.ifNew && a.upgrade)
        a.error = QStringLiteral("--if-new 和 --upgrade 不能同时使用。");
    a.udl = files.value(0, QDir::current().filePath(QStringLiteral("conn.udl")));
    return a;
}

// Writes a connection file naming an embedded database "Region.db" beside it.
void writeConnectionFile(const QString& udl, QTextStream& out)
{
    data::ConnectionSpec target;
    target.backend = data::Backend::SQLite;
    target.database = QStringLiteral("Region.db");
    QFile f(udl);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::cerr << "wygl-setup: cannot write " << udl.toStdString() << ": " << f.errorString().toStdString()
                  << std::endl;
        const QString folder = QDir::toNativeSeparators(QFileInfo(udl).absolutePath());
        throw data::Error(QFileInfo(QFileInfo(udl).absolutePath()).isDir()
                              ? QStringLiteral("无法写入连接文件 %1：没有在文件夹 %2 中写入的权限。").arg(udl, folder)
                              : QStringLiteral("无法写入连接文件 %1：文件夹 %2 不存在。").arg(udl, folder));
    }
    f.write(data::connectionFileText(target).toUtf8());
    f.close();
    out << QStringLiteral("已写入连接文件 %1，指向内嵌数据库 Region.db。\n")
               .arg(QDir::toNativeSeparators(QFileInfo(udl).absoluteFilePath()));
}

int upgrade(const QString& udl, QTextStream& out)
{
    const data::ConnectionSpec target = data::readConnectionFile(udl);
    auto conn = data::Connection::open(target);
    if (session::upgradeDatabase(*conn))
        out << QStringLiteral("已升级数据库 %1：联系电话改为按文字保存（保留开头的 0 和“-”等），其他数据不变。\n")
                   .arg(target.database);
    else
        out << QStringLiteral("数据库 %1 已是本版本的，不需要升级。\n").arg(target.database);
    return 0;
}

int create(const QString& udl, bool ifNew, QTextStream& out)
{
    if (!QFileInfo::exists(udl))
        writeConnectionFile(udl, out);
    const data::ConnectionSpec target = data::readConnectionFile(udl);
    auto conn = data::Connection::openForSetup(target);
    if (ifNew && !conn->tableNames().isEmpty())
        return 0;
    session::setupNewDatabase(*conn);
    out << QStringLiteral("已建立数据库 %1，第一个帐户为“%2”（密码“%3”）。\n")
               .arg(target.database, QString::fromUtf16(session::kFirstUserName),
                    QString::fromUtf16(session::kFirstUserPassword));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    engine::install();
    QTextStream out(stdout);
    QStringList args = app.arguments();
    args.removeFirst();
    const Arguments a = parse(args);
    if (a.help) {
        out << QString::fromUtf8(kUsage);
        return 0;
    }
    if (!a.error.isEmpty()) {
        QTextStream err(stderr);
        err << "wygl-setup: " << a.error << "\n\n" << QString::fromUtf8(kUsage);
        return 2;
    }
    if (!a.printSql.isEmpty()) {
        out << data::schemaScript(a.printSql == u"sqlite" ? data::Backend::SQLite : data::Backend::PostgreSQL);
        return 0;
    }
    const QString folder = QFileInfo(QFileInfo(a.udl).absolutePath()).isDir() ? QFileInfo(a.udl).absolutePath()
                                                                             : QDir::currentPath();
    const SetupLog log(folder);
    QTextStream err(log.terminal());
    try {
        return a.upgrade ? upgrade(a.udl, out) : create(a.udl, a.ifNew, out);
    } catch (const data::Error& e) {
        out.flush();
        err << "wygl-setup: " << e.message() << "\n";
        if (const QString path = log.writtenPath(); !path.isEmpty())
            err << QStringLiteral("（详细情况记在 %1。）\n").arg(path);
        return 1;
    }
}
