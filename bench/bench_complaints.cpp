// The complaints register with 100,000 complaints, through its windows:
// opening the register, selective searches in the complaint search, and a
// result of 1,000 complaints printed as the complaint list to a PDF file.
// Goals: the first opening within 1.5x of a bare read of the same rows and
// < 0.5 s (for every 100,000 complaints), no more memory than 0.85 KB a
// complaint, a selective search < 50 ms, 1,000 listed to PDF < 2 s.
//
//   bench_complaints [complaints]

#include "app/Main.h"
#include "app/Openers.h"
#include "operations/RegisterWindows.h"
#include "operations/SearchWindows.h"
#include "platform/data/Dialect.h"
#include "platform/engine/Engine.h"
#include "platform/report/OutputSeam.h"
#include "platform/ui/Application.h"
#include "session/DMRegion.h"
#include "support/BenchDb.h"
#include "support/BenchProgram.h"
#include "support/BenchReport.h"
#include "support/ReadFloor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

void fillComplaints(data::Connection& c, int count)
{
    const QStringList states{"未解决", "已解决", "处理中"};
    const QStringList people{"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏"};
    const QString gut = QStringLiteral("楼上夜间装修噪音扰民，多次沟通无果，请物业尽快出面协调处理");
    data::Transaction tx(c);
    engine::BatchInsert ins(c, "Appeal",
                          {"AppealId", "AppealMan", "AppDate", "AppTime", "AppState", "AppMan", "AppMan2", "AppGut"});
    const QDate start(2020, 1, 1);
    for (int i = 1; i <= count; ++i)
        ins.add({QStringLiteral("T%1").arg(i, 6, 10, QLatin1Char('0')), people[i % people.size()],
                 c.dialect().dateTimeValue(QDateTime(start.addDays(i % 1461), QTime(0, 0))),
                 c.dialect().dateTimeValue(QDateTime(QDate(1899, 12, 30), QTime(8 + i % 10, i % 60, 0))),
                 states[i % states.size()],
                 people[(i + 3) % people.size()], people[(i + 5) % people.size()], gut});
    ins.flush();
    tx.commit();
}

// The memory the process holds, in kilobytes.
double residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    const QList<QByteArray> pages = f.open(QIODevice::ReadOnly) ? f.readAll().split(' ') : QList<QByteArray>();
    return pages.size() > 1 ? pages[1].toDouble() * 4 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    const int count = argc > 1 ? qMax(1000, atoi(argv[1])) : 100000;
    auto c = bench::newDatabase();
    QElapsedTimer t;
    t.start();
    fillComplaints(*c, count);
    bench::analyze(*c);
    std::printf("backend: %s, complaints: %d (written in %.0f ms)\n",
                bench::backendName(c->backend()),
                c->scalar(QStringLiteral("SELECT count(*) FROM Appeal")).toInt(), bench::ms(t));

    const QString size = QStringLiteral("%1 complaints").arg(bench::count(count));

    // The floor: a bare read of the rows the register shows, before and
    // after the program's opening (the lower of the two counts).
    bench::ReadFloor floor(QStringLiteral("SELECT * FROM Appeal ORDER BY rid"));
    bench::startProgram(std::move(c), QStringLiteral("1"));

    // The first opening in the program, as a clerk pays it: nothing has read
    // the complaints before.
    const double before = residentKb();
    const double openMs = bench::timedOpen(QStringLiteral("Appeal"));
    const double perRow = (residentKb() - before) / count;
    floor.measure();
    bench::reportRead(QStringLiteral("open the complaints register, cold"), size, openMs, floor,
                  bench::Goal::within(1.5).andUnder(500.0 * std::max(1, count / 100000)));
    bench::check(QStringLiteral("the open register holds %1 KB a complaint, at most 0.85").arg(perRow, 0, 'f', 2),
                 perRow <= 0.85);

    frmAppeal->TB_FindClick();
    SearchForm* f = frmAppFind;
    int rows = 0;
    const double byKey = bench::timedSearch(f, {{"", "投诉编号", "=", "T050000"}}, &rows);
    bench::report(QStringLiteral("complaints: search by number"), size, byKey, bench::Goal::under(50));
    const double byPerson = bench::timedSearch(f, {{"", "投诉人", "=", "张伟"}, {"并且", "投诉日期", ">", "2023-12-01"},
                                       {"并且", "投诉日期", "<", "2024-01-01"}},
                                   &rows);
    bench::report(QStringLiteral("complaints: search by complainant in a month"), size, byPerson,
                  bench::Goal::under(50));
    const double every = bench::timedSearch(f, {{"", "投诉编号", "<>", "X"}}, &rows);
    bench::report(QStringLiteral("complaints: search returning all %1").arg(bench::count(rows)), size, every,
                  bench::Goal::none());

    const QString last = QStringLiteral("T%1").arg(count - 1000, 6, 10, QLatin1Char('0'));
    bench::timedSearch(f, {{"", "投诉编号", ">", last}}, &rows);
    const QString pdf = QDir::temp().filePath(bench::runName(QStringLiteral("bench_complaints")) + ".pdf");
    report::OutputSeam seam;
    seam.setup = [&](const report::SetupChoice&) { return report::SetupChoice::fromAnswer("pdf:" + pdf); };
    report::ScopedOutputSeam scoped(seam);
    t.restart();
    f->TB_PrintClick();
    const double printMs = bench::ms(t);
    std::printf("%d complaints listed to PDF: %lld KB\n", rows, QFileInfo(pdf).size() / 1024);
    if (!qEnvironmentVariableIsSet("WYGL_BENCH_KEEP"))
        QFile::remove(pdf);
    bench::report(QStringLiteral("complaints: 1,000 listed to PDF"), size, printMs, bench::Goal::under(2000));
    return bench::exitStatus();
}
