#include "platform/data/WorkBeside.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

namespace data {

namespace {

// How often the calling thread is called back while it waits.
constexpr std::chrono::milliseconds kTick(50);

// One thread kept for the work, so that work of a fraction of a millisecond
// (a statement sent to a server) does not pay for a thread of its own, nor
// for waking one: for a moment each side looks again and again (giving way
// to others) rather than sleeps.
class Worker {
public:
    // Kept to the end of the program, which may end while it waits for work.
    static Worker& instance()
    {
        static Worker* const worker = new Worker;
        return *worker;
    }

    // False, with nothing done, when it works for another caller.
    bool run(const std::function<void()>& work, const std::function<void()>& tick, const std::function<void()>& stop)
    {
        if (m_taken.exchange(true))
            return false;
        m_error = nullptr;
        m_finished = false;
        m_work = &work;
        if (m_workerSleeps) {
            std::lock_guard lock(m_mutex);
            m_wake.notify_one();
        }
        try {
            while (!finishedWithin(kTick))
                tick();
        } catch (...) {
            if (stop)
                stop();
            while (!finishedWithin(kTick)) {
            }
            m_taken = false;
            throw;
        }
        const std::exception_ptr error = m_error;
        m_taken = false;
        if (error)
            std::rethrow_exception(error);
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kSpin{2000};

    Worker() { std::thread([this] { loop(); }).detach(); }

    bool finishedWithin(std::chrono::milliseconds wait)
    {
        for (const auto until = Clock::now() + kSpin; Clock::now() < until; std::this_thread::yield())
            if (m_finished)
                return true;
        std::unique_lock lock(m_mutex);
        m_callerSleeps = true;
        const bool finished = m_done.wait_for(lock, wait, [this] { return m_finished.load(); });
        m_callerSleeps = false;
        return finished;
    }

    const std::function<void()>* nextWork()
    {
        for (const auto until = Clock::now() + kSpin; Clock::now() < until; std::this_thread::yield())
            if (const auto* work = m_work.load())
                return work;
        std::unique_lock lock(m_mutex);
        m_workerSleeps = true;
        m_wake.wait(lock, [this] { return m_work.load() != nullptr; });
        m_workerSleeps = false;
        return m_work;
    }

    void loop()
    {
        for (;;) {
            const std::function<void()>* work = nextWork();
            try {
                (*work)();
            } catch (...) {
                m_error = std::current_exception();
            }
            m_work = nullptr;
            m_finished = true;
            if (m_callerSleeps) {
                std::lock_guard lock(m_mutex);
                m_done.notify_one();
            }
        }
    }

    std::atomic<bool> m_taken{false};
    std::atomic<const std::function<void()>*> m_work{nullptr};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_workerSleeps{false};
    std::atomic<bool> m_callerSleeps{false};
    std::exception_ptr m_error;  // passed over by m_finished
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
};

// The same on a thread made for it: for a caller that finds the kept one
// at work.
void runOnNewThread(const std::function<void()>& work, const std::function<void()>& tick,
                    const std::function<void()>& stop)
{
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    try {
        while (done.wait_for(kTick) != std::future_status::ready)
            tick();
    } catch (...) {
        if (stop)
            stop();
        worker.join();
        throw;
    }
    worker.join();
    done.get();
}

}  // namespace

void runBeside(const std::function<void()>& work, const std::function<void()>& tick,
               const std::function<void()>& stop)
{
    if (!tick) {
        work();
        return;
    }
    if (!Worker::instance().run(work, tick, stop))
        runOnNewThread(work, tick, stop);
}

}  // namespace data
