// The duty dispatch with busy posts: 200 posts of 10 shifts, 1,000 staff
// sent to each post (100 per shift) and 2,000 security staff. Opening the
// window, choosing a post, choosing a shift, adding one employee and
// re-arranging a post, through the window.
// Goal: choosing a post or a shift < 50 ms.
//
//   bench_dispatch [assignments per post]

#include "Windows.h"
#include "app/Login.h"
#include "app/Main.h"
#include "app/Openers.h"
#include "operations/dispatch/DutyDispatch.h"
#include "platform/data/Table.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"
#include "session/DMRegion.h"
#include "support/BenchDb.h"
#include "support/BenchProgram.h"
#include "support/BenchReport.h"

#include <QTableWidget>
#include <cstdio>

namespace {

constexpr int kPosts = 200;
// Each post is given kShifts shifts, and fill spreads a post's assignments over shifts 1 to
// kShifts by 1 + i % kShifts; with the default 1,000 per post, that is 100 per shift.
constexpr int kShifts = 10;
// Employees are numbered B00001 to B02000, zero-padded to five digits, and the assignments name
// them in the same form.
constexpr int kStaff = 2000;

// Writes posts, staff and assignments in one transaction with batched inserts, so the loading cost
// stays out of the timed steps.
void fill(data::Connection& c, int perPost)
{
    data::Transaction tx(c);
    engine::BatchInsert posts(c, "BoanPost", {"BPostId", "BPName", "BPBanshu"});
    for (int p = 1; p <= kPosts; ++p)
        posts.add({p, QStringLiteral("岗位%1").arg(p), kShifts});
    posts.flush();
    engine::BatchInsert staff(c, "Employee", {"EmpID", "EmpType", "ETName"});
    for (int e = 1; e <= kStaff; ++e)
        staff.add({QStringLiteral("B%1").arg(e, 5, 10, QLatin1Char('0')), QStringLiteral("保安"),
                   QStringLiteral("保安员%1").arg(e)});
    staff.flush();
    engine::BatchInsert sent(c, "BoanPaiG", {"BPostId", "BanCi", "EmpId", "EmpName"});
    for (int p = 1; p <= kPosts; ++p)
        for (int i = 0; i < perPost; ++i) {
            // The post number is mixed in so that posts draw different staff: post 1, i = 0 gives
            // e = 8, and post 2, i = 0 gives e = 15. The modulo keeps e within 1 to kStaff, so
            // every assignment names an inserted employee.
            const int e = 1 + (p * 7 + i) % kStaff;
            sent.add({p, 1 + i % kShifts, QStringLiteral("B%1").arg(e, 5, 10, QLatin1Char('0')),
                      QStringLiteral("保安员%1").arg(e)});
        }
    sent.flush();
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    // Raised to at least kShifts, so every shift of every post has at least one assignment; a
    // non-numeric argument reads as 0 and becomes 10.
    const int perPost = argc > 1 ? qMax(kShifts, atoi(argv[1])) : 1000;
    auto c = bench::newDatabase(bench::runName(QStringLiteral("bench_dispatch")));
    QElapsedTimer t;
    t.start();
    fill(*c, perPost);
    bench::analyze(*c);
    std::printf("backend: %s, posts: %d, assignments: %d (written in %.0f ms)\n",
                bench::backendName(c->backend()), kPosts,
                c->scalar(QStringLiteral("SELECT count(*) FROM BoanPaiG")).toInt(), bench::ms(t));

    ui::Msg::setScripted(true);
    registerAllWindows();
    new TmdiForm;
    // The data module must be open on the filled connection before timedOpen, since the window
    // reads through it.
    DM = new TDM;
    DM->openOn(std::move(c));
    new TfrmLogin;
    frmLogin->Popedom = QStringLiteral("1");

    const double openMs = bench::timedOpen(QStringLiteral("BoanPaiG"));
    const QString size = QStringLiteral("%1 assignments").arg(bench::count(qint64(kPosts) * perPost));
    DutyDispatch* w = frmBoanPaiG;

    t.restart();
    // Moving the post grid to its middle row; the time taken covers what the window does on that
    // change before setCurrentIndex returns.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(kPosts / 2, 0));
    const double postMs = bench::ms(t);
    std::printf("choose a post: %d listed\n", w->DBGrid2->model()->rowCount());
    t.restart();
    // Row 0, last column: the last shift.
    w->SG_Shifts->setCurrentCell(0, kShifts - 1);
    const double shiftMs = bench::ms(t);
    std::printf("choose a shift: %d listed\n", w->DBGrid2->model()->rowCount());

    // The grid-enter handlers run before each timer starts, so only the clicks are measured.
    w->DBGrid3Enter();
    t.restart();
    w->SP_AddClick();
    const double addMs = bench::ms(t);
    w->DBGrid1Enter();
    t.restart();
    w->TB_ReSetClick();
    const double arrangeMs = bench::ms(t);
    // Only choosing a post and choosing a shift carry goals; the rest are printed for reference.
    bench::report(QStringLiteral("open the dispatch window"), size, openMs, bench::Goal::none());
    bench::report(QStringLiteral("dispatch: choose a post"), size, postMs, bench::Goal::under(50));
    bench::report(QStringLiteral("dispatch: choose a shift"), size, shiftMs, bench::Goal::under(50));
    bench::report(QStringLiteral("dispatch: add one employee"), size, addMs, bench::Goal::none());
    bench::report(QStringLiteral("dispatch: re-arrange a post"), size, arrangeMs, bench::Goal::none());
    return bench::exitStatus();
}
