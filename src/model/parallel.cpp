#include "model/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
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
// How long an idle thread watches for the next job before it sleeps.
constexpr std::chrono::microseconds kWatch{250};

class WorkerPool {
  public:
    // A job's items are handed out by an atomic counter, without the lock. The threads that
    // work on it (the caller included) are counted under the lock when they join and leave; the
    // caller returns once none is left, and nothing touches the job after it left.
    struct Job {
        const std::function<void(int)>* work = nullptr;
        int count = 0;
        std::atomic<int> next{0};  // the next item to hand out
        int workers = 1;           // threads holding the job, the caller included (lock)
        bool callerWaits = false;  // the caller sleeps on finished (lock)
        std::exception_ptr failure;  // the first failure of an item (lock)
        std::condition_variable finished;
    };

    WorkerPool() {
        const int workers = std::clamp(UsableCores() - 1, 0, kMaxWorkers);
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Serve(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return int(threads_.size()) + 1; }

    void Run(Job& job) {
        std::unique_lock lock(mutex_);
        jobs_.push_back(&job);
        queued_.fetch_add(1, std::memory_order_release);
        const bool sleepers = sleeping_ > 0;
        lock.unlock();
        if (sleepers) wake_.notify_all();
        // The caller works on its own job until every item is handed out.
        const std::exception_ptr failure = WorkOn(job);
        lock.lock();
        Forget(job);
        if (failure && !job.failure) job.failure = failure;
        if (--job.workers > 0) {
            job.callerWaits = true;
            job.finished.wait(lock, [&] { return job.workers == 0; });
        }
    }

  private:
    // Runs items of the job until none is left to hand out; returns the first failure.
    static std::exception_ptr WorkOn(Job& job) {
        std::exception_ptr failure;
        for (;;) {
            const int item = job.next.fetch_add(1, std::memory_order_relaxed);
            if (item >= job.count) return failure;
            try {
                (*job.work)(item);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
    }

    // The job takes no further threads (lock held).
    void Forget(Job& job) {
        const auto queued = std::find(jobs_.begin(), jobs_.end(), &job);
        if (queued != jobs_.end()) jobs_.erase(queued);
    }

    // Joins the first queued job, works on it unlocked and leaves it; the lock is held on entry
    // and on return.
    void Join(std::unique_lock<std::mutex>& lock) {
        Job& job = *jobs_.front();
        if (job.next.load(std::memory_order_relaxed) >= job.count) {
            Forget(job);
            return;
        }
        ++job.workers;
        lock.unlock();
        const std::exception_ptr failure = WorkOn(job);
        lock.lock();
        Forget(job);
        if (failure && !job.failure) job.failure = failure;
        // The caller may return as soon as the count reaches 0: nothing touches the job after.
        if (--job.workers == 0 && job.callerWaits) job.finished.notify_all();
    }

    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopping_) return;
            if (!jobs_.empty()) {
                Join(lock);
                continue;
            }
            // Drawings come in quick succession: a while after one, the thread watches for the
            // next before it goes to sleep (waking a sleeping thread takes tens of microseconds).
            const uint64_t seen = queued_.load(std::memory_order_acquire);
            lock.unlock();
            const bool arrived = AwaitQueued(seen);
            lock.lock();
            if (arrived || !jobs_.empty() || stopping_) continue;
            ++sleeping_;
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            --sleeping_;
        }
    }

    // Whether a job is queued after the seen count within the watch.
    bool AwaitQueued(uint64_t seen) const {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + kWatch;
        for (;;) {
            for (int i = 0; i < 64; ++i) {
                if (queued_.load(std::memory_order_relaxed) != seen) return true;
                Pause();
            }
            if (Clock::now() >= end) return false;
        }
    }

    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> jobs_;            // jobs that take further threads
    std::atomic<uint64_t> queued_{0};  // the jobs queued so far, watched without the lock
    int sleeping_ = 0;                 // the threads waiting on wake_
    bool stopping_ = false;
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
    if (count == 1) {
        work(0);
        return;
    }
    WorkerPool::Job job;
    job.work = &work;
    job.count = count;
    Pool().Run(job);
    if (job.failure) std::rethrow_exception(job.failure);
}
