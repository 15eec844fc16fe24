// The store with 5,000 goods, 100,000 receipts and 100,000 issues, through
// its windows: opening the two voucher windows, saving and deleting vouchers
// (key check, stock look-up and update, post), the two stores queries, and at
// the end the stock checked against every voucher.
// Goals: a window's first opening within 1.5x of a bare read of its rows and
// < 0.5 s (for every 100,000 vouchers); Save and Delete < 50 ms each.
//
//   bench_stores [vouchers of each kind]

#include "Windows.h"
#include "app/Login.h"
#include "app/Main.h"
#include "app/Openers.h"
#include "operations/stores/IoSelect.h"
#include "operations/stores/Repertory.h"
#include "operations/stores/StockVoucher.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Msg.h"
#include "session/DMRegion.h"
#include "support/BenchDb.h"
#include "support/BenchProgram.h"
#include "support/BenchReport.h"
#include "support/Runs.h"
#include "support/ReadFloor.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Vouchers are spread over the goods by i % kGoods, and main never writes fewer vouchers than
// this, so every goods gets vouchers.
constexpr int kGoods = 5000;

QString goodsName(int i)
{
    // Pads to five digits, e.g. 37 gives "物品00037", so every goods name has the same length and
    // sorts in number order.
    return QStringLiteral("物品%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Receipts and issues spread over the goods, and the stock rows that agree
// with them: each goods has received more than it has issued.
void fillStore(data::Connection& c, int vouchers)
{
    // Running totals per goods, kept while the vouchers are written so the stock rows can be made
    // to agree with them.
    std::vector<qint64> in(kGoods, 0), out(kGoods, 0);
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    // Times of day are carried on the date 1899-12-30, the same form BenchDb's timeOf writes.
    const QDateTime time(QDate(1899, 12, 30), QTime(9, 30, 0));
    // All three tables are committed together at the end, so no stock row exists without its
    // vouchers.
    data::Transaction tx(c);
    {
        engine::BatchInsert ins(c, "inputs", {"ioputID", "ioDate", "ioTime", "GoodsName", "reperName", "ioNum", "dept",
                                            "useMan", "keeper"});
        for (int i = 0; i < vouchers; ++i) {
            const int g = i % kGoods;
            // Receipt quantities run from 10 to 49 and issue quantities from 1 to 9. Each goods
            // gets as many receipts as issues, so it always receives more than it issues. For i =
            // 5001 (goods 1): receipt 11, issue 7.
            const qint64 n = 10 + i % 40;
            in[size_t(g)] += n;
            ins.add({QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')), day, time, goodsName(g), "建材", n, "工程部",
                     "李四", "王五"});
        }
        // Called before the inserter's block ends, so all added rows are written before the next
        // table starts.
        ins.flush();
    }
    {
        engine::BatchInsert ins(c, "outputs", {"ioputID", "ioDate", "ioTime", "GoodsName", "reperName", "ioNum", "dept",
                                             "useMan", "keeper", "ZY"});
        for (int i = 0; i < vouchers; ++i) {
            const int g = i % kGoods;
            const qint64 n = 1 + i % 9;
            out[size_t(g)] += n;
            ins.add({QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')), day, time, goodsName(g), "建材", n, "工程部",
                     "张三", "王五", "维修"});
        }
        ins.flush();
    }
    {
        engine::BatchInsert ins(c, "repertory",
                              {"GoodsName", "reperName", "startNum", "inputNum", "outputNum", "storage"});
        // Each goods starts at 100, and storage = 100 + received − issued, which is the rule
        // breaches() checks.
        for (int g = 0; g < kGoods; ++g)
            ins.add({goodsName(g), "建材", 100, in[size_t(g)], out[size_t(g)], 100 + in[size_t(g)] - out[size_t(g)]});
        ins.flush();
    }
    tx.commit();
}

// Goods whose stock disagrees with their vouchers, over every row.
int breaches(data::Connection& c)
{
    // Sums each goods' receipts and issues in grouped subqueries. The left joins keep goods with
    // no vouchers, and coalesce turns their missing sums into 0.
    QSqlQuery q = c.exec(QStringLiteral(
        "SELECT r.GoodsName, r.startNum, r.inputNum, r.outputNum, r.storage, coalesce(i.n, 0), coalesce(o.n, 0) "
        "FROM repertory r "
        "LEFT JOIN (SELECT GoodsName, sum(ioNum) AS n FROM inputs GROUP BY GoodsName) i ON i.GoodsName = r.GoodsName "
        "LEFT JOIN (SELECT GoodsName, sum(ioNum) AS n FROM outputs GROUP BY GoodsName) o ON o.GoodsName = r.GoodsName"));
    int bad = 0;
    while (q.next()) {
        // Reads a column as a whole number; NULL counts as 0.
        auto n = [&](int col) { return data::Decimal::fromVariant(q.value(col)).orZero().toLongLong(); };
        // A row passes only if storage equals start + received − issued, is not negative, and the
        // stored totals match the summed vouchers. For example, start 100, received 50, issued 20
        // must give storage 130.
        const bool ok = n(4) == n(1) + n(2) - n(3) && n(4) >= 0 && n(2) == n(5) && n(3) == n(6);
        bad += ok ? 0 : 1;
    }
    return bad;
}

ui::DBEdit* edit(StockVoucher* w, const char* name)
{
    // qobject_cast gives null if the named control is not a DBEdit.
    return qobject_cast<ui::DBEdit*>(w->control(name));
}

StockVoucher* open(const char* key, double* ms)
{
    *ms = bench::timedOpen(QString::fromLatin1(key));
    // Any key other than "Input" returns the issues window.
    return key == QLatin1String("Input") ? static_cast<StockVoucher*>(frmInput) : frmOutput;
}

// Saves `count` new vouchers; returns their times.
bench::Runs saveVouchers(StockVoucher* w, const QString& prefix, int count)
{
    bench::Runs times;
    for (int i = 0; i < count; ++i) {
        // Each voucher starts from a new record. Its number is the prefix plus i, and (i * 37) %
        // kGoods spreads the goods out, e.g. i = 2 gives goods 74. The quantity is always 3. Only
        // TB_SaveClick is timed.
        w->TB_AddClick();
        edit(w, "DBE_IoputId")->setText(prefix + QString::number(i));
        edit(w, "DBE_GoodsName")->setText(goodsName((i * 37) % kGoods));
        edit(w, "DBE_IoNum")->setText(QStringLiteral("3"));
        edit(w, "DBE_Keeper")->setText(QStringLiteral("王五"));
        qobject_cast<ui::DBComboBox*>(w->control("DBC_ReperName"))->setText(QStringLiteral("建材"));
        QElapsedTimer t;
        t.start();
        w->TB_SaveClick();
        times.add(bench::ms(t));
        // A save counts as refused if it logged a message or left the data set still editing. The
        // first message is printed, the log is cleared and the edit is cancelled so the next add
        // starts clean.
        if (!ui::Msg::log().isEmpty() || w->dataSet()->isEditing()) {
            std::printf("save refused: %s\n", qPrintable(ui::Msg::log().value(0).text));
            ui::Msg::clearLog();
            w->TB_CancelClick();
        }
    }
    return times;
}

// Deletes the last `count` vouchers; returns their times.
bench::Runs deleteVouchers(StockVoucher* w, int count)
{
    bench::Runs times;
    for (int i = 0; i < count; ++i) {
        // Moves to the last record each time, so the most recent vouchers go first.
        w->TB_LastClick();
        // Queues a yes for the delete's confirmation question so the scripted run does not stop
        // there.
        ui::Msg::queueAnswer(true);
        QElapsedTimer t;
        t.start();
        w->TB_DeleteClick();
        times.add(bench::ms(t));
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    // At least kGoods vouchers of each kind; 100,000 by default.
    const int count = argc > 1 ? qMax(kGoods, atoi(argv[1])) : 100000;
    // The pid-suffixed name keeps runs started at the same time from sharing a database.
    auto c = bench::newDatabase(bench::runName(QStringLiteral("bench_stores")));
    QElapsedTimer t;
    t.start();
    fillStore(*c, count);
    bench::analyze(*c);
    std::printf("backend: %s, goods: %d, receipts: %d, issues: %d (written in %.0f ms)\n",
                bench::backendName(c->backend()), kGoods, count, count, bench::ms(t));

    // The floors: bare reads of the rows the two windows show.
    bench::ReadFloor inFloor(QStringLiteral("SELECT * FROM inputs ORDER BY rid"));
    bench::ReadFloor outFloor(QStringLiteral("SELECT * FROM outputs ORDER BY rid"));

    ui::Msg::setScripted(true);
    registerAllWindows();
    new TmdiForm;
    DM = new TDM;
    DM->openOn(std::move(c));
    new TfrmLogin;
    frmLogin->Popedom = QStringLiteral("1");
    // Kept for the final stock check, which reads the same connection the session uses.
    data::Connection& db = *DM->connection();

    // Each window's first opening, as a clerk pays it.
    double inOpen = 0, outOpen = 0;
    StockVoucher* in = open("Input", &inOpen);
    StockVoucher* out = open("Output", &outOpen);
    // The bare reads are measured only after both windows' first openings, so the windows pay the
    // cold cost.
    inFloor.measure();
    outFloor.measure();
    const QString size = QStringLiteral("%1 vouchers of each kind").arg(bench::count(count));
    // 500 ms per full 100,000 vouchers, never below 500. Integer division gives 250,000 → 2 → 1000
    // ms and 150,000 → 1 → 500 ms.
    const bench::Goal openGoal = bench::Goal::within(1.5).andUnder(500.0 * std::max(1, count / 100000));
    bench::reportRead(QStringLiteral("open the receipts window, cold"), size, inOpen, inFloor, openGoal);
    bench::reportRead(QStringLiteral("open the issues window, cold"), size, outOpen, outFloor, openGoal);
    in->CheckBox->click();
    out->CheckBox->click();

    // 50 of each kind are saved and 25 deleted, so 25 new vouchers of each kind remain for the
    // stock check.
    bench::Runs inSave = saveVouchers(in, QStringLiteral("NR"), 50);
    bench::Runs outSave = saveVouchers(out, QStringLiteral("NC"), 50);
    std::printf("save a receipt: median %.1f ms; an issue: median %.1f ms\n", inSave.median(), outSave.median());
    bench::report(QStringLiteral("save a receipt, worst"), size, inSave.worst(), bench::Goal::under(50));
    bench::report(QStringLiteral("save an issue, worst"), size, outSave.worst(), bench::Goal::under(50));
    bench::Runs inDelete = deleteVouchers(in, 25);
    bench::Runs outDelete = deleteVouchers(out, 25);
    std::printf("delete a receipt: median %.1f ms; an issue: median %.1f ms\n", inDelete.median(), outDelete.median());
    bench::report(QStringLiteral("delete a receipt, worst"), size, inDelete.worst(), bench::Goal::under(50));
    bench::report(QStringLiteral("delete an issue, worst"), size, outDelete.worst(), bench::Goal::under(50));

    double ms = 0;
    runOpener(*findOpener(QStringLiteral("Ioselect")), mdiForm);
    t.restart();
    // Only the click that switches to issues is timed, not the window's opening.
    frmIoSelect->RB_output->click();
    ms = bench::ms(t);
    std::printf("stores query over every issue: %.1f ms, %d rows\n", ms, DM->AQ_ioSelect->recordCount());
    runOpener(*findOpener(QStringLiteral("Repertory")), mdiForm);
    t.restart();
    frmRepertory->TB_FindClick();
    std::printf("stock browser over every goods: %.1f ms, %d rows\n", bench::ms(t), DM->AQ_Repertory->recordCount());

    t.restart();
    // Runs after the saves and deletes, so it checks that they kept the stock in step with the
    // vouchers.
    const int bad = breaches(db);
    std::printf("stock against every voucher: %d goods disagree (checked in %.0f ms)\n", bad, bench::ms(t));
    bench::check(QStringLiteral("stock agrees with every voucher"), bad == 0);
    return bench::exitStatus();
}
