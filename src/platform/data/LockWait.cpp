#include "platform/data/LockWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace data {

namespace detail {
std::atomic<bool> g_lockWaitBegun{false};
}  // namespace detail

namespace {

// A lock let go within this time is not worth a word on the screen.
constexpr qint64 kQuietMs = 100;

LockWaitView g_view = nullptr;
LockWatch g_watch = nullptr;
// The wait under way on the application's thread.
QElapsedTimer g_since;
bool g_shown = false;

}  // namespace

bool waitsAreShownHere()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void setLockWaitView(LockWaitView view)
{
    g_view = view;
}

void installLockWatch(LockWatch watch)
{
    g_watch = watch;
}

LockWatch lockWatch()
{
    return g_watch;
}

void lockWaitGoesOn()
{
    if (!waitsAreShownHere())
        return;
    if (!detail::g_lockWaitBegun.load(std::memory_order_relaxed)) {
        g_since.start();
        detail::g_lockWaitBegun.store(true, std::memory_order_relaxed);
    }
    if (!g_view || g_since.elapsed() < kQuietMs)
        return;
    g_shown = true;
    g_view(true);
}

void detail::endLockWait()
{
    if (!waitsAreShownHere())
        return;
    g_lockWaitBegun.store(false, std::memory_order_relaxed);
    if (g_shown && g_view)
        g_view(false);
    g_shown = false;
}

}  // namespace data
