#pragma once
// A statement that meets rows or a lock another workstation holds waits for
// them, up to the connection's lock wait (Connection::lockWaitMs()), and then
// fails as it always did. Meanwhile the one user-interface thread keeps the
// window painted and says why it waits, instead of freezing:
//
// - The wait is noticed where it is spent, and lockWaitGoesOn() is called
//   every few tens of milliseconds while it lasts: on the embedded database
//   by the busy handler that the database engine (platform/engine) puts on
//   every connection it is given with installLockWatch(); on a server a
//   statement that may wait (a write, a lock) runs beside the calling thread
//   (runBeside), which calls it while there is no answer yet.
// - The connection ends the wait when the statement has returned
//   (lockWaitEnded()).
// - The window's side (platform/ui) is set with setLockWaitView().
//
// Only waits on the thread that owns the application object are shown; on
// any other thread these calls do nothing.

#include <atomic>

namespace data {

class Connection;

// Told waiting(true) again and again while a wait lasts (the first time
// after a short moment, so a lock let go at once shows nothing), then
// waiting(false) once when the statement has returned. It must not use a
// database connection, nor throw.
using LockWaitView = void (*)(bool waiting);
void setLockWaitView(LockWaitView view);

// Puts the watch on a connection's database handle; the engine's, called
// when a connection opens and whenever its lock wait is set.
using LockWatch = void (*)(Connection& c);
void installLockWatch(LockWatch watch);
LockWatch lockWatch();

void lockWaitGoesOn();
// Whether waits on this thread are shown (it owns the application object).
bool waitsAreShownHere();

namespace detail {
extern std::atomic<bool> g_lockWaitBegun;
void endLockWait();
}  // namespace detail

// After every statement that may have waited: cheap when none did.
inline void lockWaitEnded()
{
    if (detail::g_lockWaitBegun.load(std::memory_order_relaxed))
        detail::endLockWait();
}

}  // namespace data
