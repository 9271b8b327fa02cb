#include "model/parallel/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#ifdef __linux__
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The cores this process may run on.
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return int(std::thread::hardware_concurrency());
}

// The pool never grows beyond this many threads beside the callers'.
constexpr int kMaxWorkers = 15;
// How long a thread watches a word by spinning before it sleeps on it: an idle worker after a
// job, and a caller whose items are all handed out. Waking a sleeping thread takes tens of
// microseconds here, and drawings come in quick succession.
constexpr std::chrono::microseconds kWatch{500};

// Sleeps while word holds value (returns at once if it does not, and may return spuriously).
void SleepWhile(std::atomic<uint32_t>& word, uint32_t value) {
#ifdef __linux__
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr,
            nullptr, 0);
#else
    word.wait(value, std::memory_order_seq_cst);
#endif
}

// Wakes up to n threads sleeping on word.
void WakeSleepers(std::atomic<uint32_t>& word, int n) {
#ifdef __linux__
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, n, nullptr, nullptr,
            0);
#else
    (void)n;
    word.notify_all();
#endif
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}

// Spins until word no longer holds value or the watch is over; whether it changed.
bool WatchWhile(const std::atomic<uint32_t>& word, uint32_t value) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + kWatch;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (word.load(std::memory_order_relaxed) != value) return true;
            Pause();
        }
        if (Clock::now() >= end) return false;
        // Let a thread waiting for this core run (one that holds an item, say).
        std::this_thread::yield();
    }
}

// One job at a time takes the pool's threads. Its fields live in the pool, not with the
// caller, so that a thread late to leave a job touches nothing that has gone.
//
// The owner of the pool (the caller that set busy_) writes the job's fields, then publishes
// them by storing the item count in remaining_ (release) and bumping epoch_. Every thread,
// the owner included, takes items by decrementing remaining_: a value above 0 before the
// decrement is an item of the job published last, whose fields the decrement's acquire makes
// visible; they stay as they are until that item is done, as the job cannot end before. Each
// finished item increments done_; the owner returns once done_ reaches the count, and nothing
// of the job is read after its last item is done (the finishing thread reads the count before).
//
// Sleeping, on either side, follows one rule: the sleeper announces itself (sleepers_,
// ownerSleeps_), then checks the word and sleeps only while it is unchanged (the kernel checks
// it again); the waker changes the word, then looks for an announced sleeper. Both in seq_cst
// order, so one of them sees the other and no wake-up is lost.
class WorkerPool {
  public:
    WorkerPool() {
        const int workers = std::clamp(UsableCores() - 1, 0, kMaxWorkers);
        // A thread starts from the epoch before any job, so that one that starts running only
        // after the first job was published still takes part in it.
        const uint32_t start = epoch_.load(std::memory_order_relaxed);
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this, start] { Serve(start); });
    }
    ~WorkerPool() {
        stopping_.store(true, std::memory_order_seq_cst);
        epoch_.fetch_add(1, std::memory_order_seq_cst);
        WakeSleepers(epoch_, INT_MAX);
        for (std::thread& t : threads_) t.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return int(threads_.size()) + 1; }

    // Runs the items; false (and nothing run) while another job holds the pool.
    bool TryRun(int count, const std::function<void(int)>& work, std::exception_ptr& failure) {
        if (threads_.empty() || busy_.exchange(true, std::memory_order_acquire)) return false;
        work_ = &work;
        count_ = count;
        failure_ = nullptr;
        failed_.store(false, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
        remaining_.store(count, std::memory_order_release);
        epoch_.fetch_add(1, std::memory_order_seq_cst);
        // The owner takes items too, so wake no more workers than the others can take.
        const int sleepers = sleepers_.load(std::memory_order_seq_cst);
        if (sleepers > 0) WakeSleepers(epoch_, std::min(sleepers, count - 1));
        TakeItems();
        AwaitItems(uint32_t(count));
        failure = failure_;
        busy_.store(false, std::memory_order_release);
        return true;
    }

  private:
    // Runs items of the job published last until none is left to hand out.
    void TakeItems() {
        for (;;) {
            const int before = remaining_.fetch_sub(1, std::memory_order_acquire);
            if (before <= 0) return;
            const int count = count_;
            try {
                (*work_)(count - before);
            } catch (...) {
                if (!failed_.exchange(true, std::memory_order_relaxed))
                    failure_ = std::current_exception();
            }
            // The job may end with this increment: count_ is not read after it.
            if (done_.fetch_add(1, std::memory_order_seq_cst) + 1 == uint32_t(count) &&
                ownerSleeps_.load(std::memory_order_seq_cst))
                WakeSleepers(done_, 1);
        }
    }

    // The owner, its items handed out, waits until they are done.
    void AwaitItems(uint32_t count) {
        uint32_t done = done_.load(std::memory_order_acquire);
        while (done != count && WatchWhile(done_, done)) done = done_.load(std::memory_order_acquire);
        if (done == count) return;
        ownerSleeps_.store(true, std::memory_order_seq_cst);
        while ((done = done_.load(std::memory_order_seq_cst)) != count) SleepWhile(done_, done);
        ownerSleeps_.store(false, std::memory_order_relaxed);
    }

    void Serve(uint32_t seen) {
        for (;;) {
            if (!WatchWhile(epoch_, seen)) {
                sleepers_.fetch_add(1, std::memory_order_seq_cst);
                while (epoch_.load(std::memory_order_seq_cst) == seen) SleepWhile(epoch_, seen);
                sleepers_.fetch_sub(1, std::memory_order_relaxed);
            }
            seen = epoch_.load(std::memory_order_acquire);
            if (stopping_.load(std::memory_order_acquire)) return;
            TakeItems();
        }
    }

    std::atomic<bool> busy_{false};  // a job holds the pool
    // The job, written by the owner before it is published.
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    std::exception_ptr failure_;  // the first failure of an item, set by the one that claims it
    std::atomic<bool> failed_{false};
    std::atomic<int> remaining_{0};  // items not yet handed out, or 0 and below: none
    std::atomic<uint32_t> done_{0};  // items done
    std::atomic<bool> ownerSleeps_{false};
    // Bumped when a job is published (and when the pool stops); the workers watch it.
    std::atomic<uint32_t> epoch_{0};
    std::atomic<int> sleepers_{0};  // workers sleeping on epoch_, or about to
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

}  // namespace

int ParallelThreads() {
    return Pool().Threads();
}

void RunInParallel(int count, const std::function<void(int)>& work) {
    if (count <= 0) return;
    std::exception_ptr failure;
    if (count == 1 || !Pool().TryRun(count, work, failure)) {
        // One item, no worker, or the pool is taken (by another thread, or by the job this is
        // called from): the caller runs the items itself.
        for (int item = 0; item < count; ++item) {
            try {
                work(item);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
}
