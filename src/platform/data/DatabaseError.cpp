/*
 * Maps database error codes to messages for the clerk. PostgreSQL state strings go through
 * serverCause, the numeric codes of other backends through embeddedCause, and anything either
 * leaves unmatched becomes a general failure message. connectionFailureCause picks a message for a
 * failed connection from the driver's text. logDatabaseError writes a one-line record to standard
 * error.
 */
#include "platform/data/DatabaseError.h"

#include <iostream>

namespace data {

namespace {

const QString kBusy = QStringLiteral("另一台电脑正在使用这些数据，请稍后再试。");
const QString kStructure = QStringLiteral("数据库的结构与本系统不符（缺少数据表或字段）。");
const QString kConstraint = QStringLiteral("数据与数据库的约束不符（例如与已有记录重复），未能保存。");
const QString kCharacters = QStringLiteral("数据中含有数据库不能保存的字符。");

// The first line of a server message, without its "ERROR:" label.
QString firstLine(const QString& text)
{
    // A colon within the first ten characters is taken as a label. "ERROR:  value too long"
    // becomes "value too long", while a colon at position 0 or from position 10 on leaves the line
    // whole.
    QString line = text.section(u'\n', 0, 0).trimmed();
    const qsizetype colon = line.indexOf(u':');
    if (colon > 0 && colon < 10)
        line = line.mid(colon + 1).trimmed();
    return line;
}

QString serverCause(const QString& state, const QString& text)
{
    // Exact states are tested before the two-character class tests below, so a specific state such
    // as 22001 gets its own message before class "22" catches the rest of its class. An empty
    // return lets the caller use the general message.
    if (state == u"P0001")  // raised by a rule of the database
        return firstLine(text);
    if (state == u"22001")
        return QStringLiteral("文字超出了字段的长度，未能保存。");
    if (state == u"22003")
        return QStringLiteral("数值超出了字段能存放的范围，未能保存。");
    if (state == u"22007" || state == u"22008")
        return QStringLiteral("日期或时间不正确。");
    if (state == u"22021" || state == u"22P05")
        return kCharacters;
    if (state == u"40001" || state == u"40P01")
        return QStringLiteral("与另一工作站同时操作发生冲突，未能完成，请重试。");
    if (state == u"55P03")
        return kBusy;
    if (state == u"57014")
        return QStringLiteral("数据库操作超时，已被取消。");
    if (state == u"42P01" || state == u"42703")
        return kStructure;
    const QString cls = state.left(2);
    if (cls == u"08")
        return QStringLiteral("与数据库服务器的连接中断，请检查网络和服务器。");
    if (cls == u"23")
        return kConstraint;
    if (cls == u"22")
        return QStringLiteral("数据不正确，未能保存。");
    if (cls == u"53")
        return QStringLiteral("数据库服务器的磁盘或内存不足。");
    if (cls == u"28")
        return QStringLiteral("数据库的用户名或密码不正确。");
    if (cls == u"3D")
        return QStringLiteral("找不到数据库。");
    if (cls == u"25")
        return QStringLiteral("数据库事务已中止，操作未能完成。");
    return QString();
}

QString embeddedCause(int code, const QString& text)
{
    // This is tested before masking because 1811 & 0xff is 19, which would give the constraint
    // message instead of the trigger's own text.
    if (code == 1811)  // RAISE in a trigger of the database
        return text.trimmed();
    // Masking keeps the low byte, so an extended code shares the message of its primary code. For
    // example, 261 & 0xff is 5, which gives the busy message.
    switch (code & 0xff) {
    case 5:  // busy
    case 6:  // locked
        return kBusy;
    case 8:
        return QStringLiteral("数据库文件只能读，不能写入。");
    case 10:
        return QStringLiteral("读写数据库文件时出错。");
    case 11:
    case 26:
        return QStringLiteral("数据库文件已损坏，或不是本系统的数据库。");
    case 13:
        return QStringLiteral("磁盘已满，数据未能保存。");
    case 14:
        return QStringLiteral("无法打开数据库文件。");
    case 18:
        return QStringLiteral("数据太大，未能保存。");
    case 19:
        return kConstraint;
    case 1:
        if (text.startsWith(QStringLiteral("no such table")) || text.startsWith(QStringLiteral("no such column"))
            || text.contains(QStringLiteral("has no column")))
            return kStructure;
        return QString();
    }
    return QString();
}

}  // namespace

QString databaseErrorCause(Backend backend, const QString& code, const QString& databaseText)
{
    QString cause;
    if (backend == Backend::PostgreSQL) {
        // Server states are trimmed and upper-cased before matching. For other backends, a code
        // that is not an integer falls straight to the general message.
        cause = serverCause(code.trimmed().toUpper(), databaseText);
    } else {
        bool ok = false;
        const int n = code.trimmed().toInt(&ok);
        if (ok)
            cause = embeddedCause(n, databaseText);
    }
    return cause.isEmpty() ? QStringLiteral("数据库操作失败。") : cause;
}

QString connectionFailureCause(const ConnectionSpec& target, const QString& driverText)
{
    // For SQLite the message names the file whatever the driver said.
    if (target.backend == Backend::SQLite)
        return QStringLiteral("无法打开数据库文件 %1：文件夹不存在，或没有读写它的权限。").arg(target.database);
    const QString server = QStringLiteral("%1:%2").arg(target.host).arg(target.port);
    const auto says = [&](const char* text) { return driverText.contains(QLatin1String(text), Qt::CaseInsensitive); };
    // This test comes before the login test because both can match "does not exist". A text about
    // a missing role without the word "database" falls to the login message. All tests ignore
    // case.
    if (says("database") && says("does not exist"))
        return QStringLiteral("数据库服务器 %1 上没有数据库“%2”：请先在服务器上建立这个（空的）数据库，"
                              "或改正连接文件中的 Initial Catalog。")
            .arg(server, target.database);
    if (says("authentication") || says("password") || (says("role") && says("does not exist")))
        return QStringLiteral("数据库服务器 %1 不接受用户“%2”的登录：请检查连接文件中的 User ID 和 Password。")
            .arg(server, target.user);
    if (says("translate host name"))
        return QStringLiteral("找不到数据库服务器“%1”：请检查连接文件中的 Data Source。").arg(target.host);
    return QStringLiteral("连接不上数据库服务器 %1：请检查连接文件中的服务器地址和端口，以及服务器是否在运行。")
        .arg(server);
}

void logDatabaseError(const QString& code, const QString& where, const QString& statement)
{
    QString line = QStringLiteral("wygl: database error");
    // Each part is added only when it is not empty, and newlines in the statement become spaces so
    // the record stays on one line.
    if (!code.isEmpty())
        line += u' ' + code;
    if (!where.isEmpty())
        line += QStringLiteral(" in ") + where;
    if (!statement.isEmpty())
        line += QStringLiteral(": ") + QString(statement).replace(u'\n', u' ');
    std::cerr << line.toStdString() << std::endl;
}

}  // namespace data
