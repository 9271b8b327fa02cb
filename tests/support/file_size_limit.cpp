#include "support/file_size_limit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPatienceMs = 120000;

}  // namespace

LimitedWrite RunUnderFileSizeLimit(uint64_t limit,
                                   const std::function<bool(bool& toldUser)>& writer) {
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        // The child ends with _exit: no destructor or exit handler of the test process runs
        // here, and nothing it buffered is written twice.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = rlim_t(limit);
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(100);
        int code = 0;
        try {
            bool toldUser = false;
            const bool succeeded = writer(toldUser);
            code = (succeeded ? 1 : 0) | (toldUser ? 2 : 0);
        } catch (...) {
            _exit(101);
        }
        _exit(code);
    }
    // A child that hangs (a lock held by a thread that fork did not copy) is ended, so that a
    // hang shows as a failed run rather than a stuck test.
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return {};
        if (waited == kPatienceMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return {};
        }
        usleep(1000);
    }
    LimitedWrite result;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 3) return result;
    result.ended = true;
    result.succeeded = (WEXITSTATUS(status) & 1) != 0;
    result.toldUser = (WEXITSTATUS(status) & 2) != 0;
    return result;
}

std::vector<uint64_t> CutPoints(uint64_t size) {
    std::vector<uint64_t> cuts = {0, 1, size / 2, size - 1, size - 2};
    for (uint64_t buffer : {4096u, 16384u, 65536u})
        for (uint64_t at : {buffer - 1, buffer, buffer + 1}) cuts.push_back(at);
    std::erase_if(cuts, [size](uint64_t cut) { return size == 0 || cut >= size; });
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}
