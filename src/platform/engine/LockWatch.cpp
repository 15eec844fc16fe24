#include "platform/engine/LockWatch.h"

#include "platform/data/Connection.h"
#include "platform/engine/DirectStatement.h"

#include <sqlite3.h>
#include <chrono>
#include <iterator>
#include <thread>

namespace engine {

namespace {

// Called by the embedded database while another connection holds the lock a
// statement needs; `count` is how often before for the same wait. Returns
// 0 to give up: the statement then fails as busy.
int waitForLock(void* connection, int count)
{
    using namespace std::chrono;
    // Short pauses first, as the database's own timeout makes them: most
    // locks are let go within milliseconds.
    static constexpr int kPauseMs[] = {1, 2, 5, 10, 15, 20};
    thread_local steady_clock::time_point since;
    const auto now = steady_clock::now();
    if (count == 0)
        since = now;
    const auto left = milliseconds(static_cast<const data::Connection*>(connection)->lockWaitMs())
                      - duration_cast<milliseconds>(now - since);
    if (left <= milliseconds(0))
        return 0;
    data::lockWaitGoesOn();
    const int pause = kPauseMs[std::min<size_t>(size_t(count), std::size(kPauseMs) - 1)];
    std::this_thread::sleep_for(std::min(left, milliseconds(pause)));
    return 1;
}

}  // namespace

void watchLocks(data::Connection& c)
{
    if (DirectStatement::available(c))
        sqlite3_busy_handler(embeddedHandle(c), &waitForLock, &c);
}

}  // namespace engine
