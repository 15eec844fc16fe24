/*
 * Helpers shared by the code-table tests: they open a code window by its opener key, replace a
 * table's rows with a known list, read the stored rows back as "code:name" strings, type into a
 * memo through real key events, and reduce a set of widgets to an enabled/disabled string. seed
 * and stored both take the table name from the dataset the config names, so they write and read
 * the same table the window edits.
 */
#include "CodeWindows.h"

#include "app/Main.h"
#include "app/Openers.h"
#include "session/DMRegion.h"
#include "session/ToolbarSync.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QtTest>

namespace codetest {

namespace {

QString tableOf(const CodeTableConfig& cfg)
{
    return qobject_cast<data::Table*>(DM->dataSet(cfg.dataSet))->tableName();
}

}  // namespace

CodeTableEditor* openByKey(const QString& key)
{
    const OpenerDef* o = findOpener(key);
    runOpener(*o, mdiForm);
    return qobject_cast<CodeTableEditor*>(openWindow(o->windowClass));
}

// Codes that parse as numbers are bound as ints, except for fixsysId, which is always bound as
// text; names are numbered by position, so {"8","7"} stores 8:名1 and 7:名2. The requery makes an
// already open window see the new rows.
void seed(data::Connection& c, const CodeTableConfig& cfg, const QStringList& codes)
{
    // Exactly these codes, whatever list the database started with.
    c.exec(QStringLiteral("DELETE FROM %1").arg(tableOf(cfg)));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(tableOf(cfg), cfg.codeField, cfg.nameField);
    for (int i = 0; i < codes.size(); ++i) {
        bool number = false;
        const int n = codes[i].toInt(&number);
        const bool textCode = cfg.codeField == QStringLiteral("fixsysId");
        c.exec(sql, {number && !textCode ? QVariant(n) : QVariant(codes[i]), QStringLiteral("名%1").arg(i + 1)});
    }
    DM->dataSet(cfg.dataSet)->requery();
}

QStringList stored(data::Connection& c, const CodeTableConfig& cfg)
{
    QStringList out;
    // Ordering by rid gives insertion order, which is what the expected lists assume; the code is
    // trimmed before the name is appended.
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rid").arg(cfg.codeField, cfg.nameField, tableOf(cfg)));
    while (q.next())
        out << data::variantToText(q.value(0)).trimmed() + u':' + data::variantToText(q.value(1));
    return out;
}

void typeIntoMemo(QPlainTextEdit* memo, const QString& text)
{
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, text);
}

// Each inner list becomes a run of 1s and 0s and the runs are joined by spaces, so {{on, off},
// {on}} gives "10 1"; a null widget counts as 0.
QString enabled(const QList<QList<QWidget*>>& groups)
{
    QStringList out;
    for (const auto& g : groups) {
        QString s;
        for (QWidget* w : g)
            s += w && w->isEnabled() ? u'1' : u'0';
        out << s;
    }
    return out.join(u' ');
}

}  // namespace codetest
