#include "support/file_size_limit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <exception>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPatienceMs = 120000;

// Drops, from every set of the process, the capabilities by which root writes, reads and
// searches files whatever their permission bits say. An ordinary user has none of them.
bool DropPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const uint32_t bit = 1u << (capability % 32);
        __user_cap_data_struct& word = data[capability / 32];
        word.effective &= ~bit;
        word.permitted &= ~bit;
        word.inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

LimitedWrite RunWriterInChild(const ChildConditions& conditions,
                              const std::function<bool(std::string& told)>& writer) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {};
    }
    if (child == 0) {
        // The child ends with _exit: no destructor or exit handler of the test process runs
        // here, and nothing it buffered is written twice.
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        if (conditions.fileSizeLimit != UINT64_MAX)
            small.rlim_cur = rlim_t(conditions.fileSizeLimit);
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(100);
        if (conditions.asOrdinaryUser && !DropPermissionOverrides()) _exit(102);
        int code = 0;
        try {
            std::string told;
            const bool succeeded = writer(told);
            code = (succeeded ? 1 : 0) | (told.empty() ? 0 : 2);
            for (size_t sent = 0; sent < told.size();) {
                const ssize_t n = write(channel[1], told.data() + sent, told.size() - sent);
                if (n <= 0) break;
                sent += size_t(n);
            }
        } catch (...) {
            _exit(101);
        }
        _exit(code);
    }
    close(channel[1]);
    fcntl(channel[0], F_SETFL, fcntl(channel[0], F_GETFL) | O_NONBLOCK);
    std::string told;
    auto drain = [&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(channel[0], buffer, sizeof buffer)) > 0) told.append(buffer, size_t(n));
    };
    // A child that hangs (a lock held by a thread that fork did not copy) is ended, so that a
    // hang shows as a failed run rather than a stuck test.
    int status = 0;
    for (int waited = 0;; ++waited) {
        drain();
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) {
            close(channel[0]);
            return {};
        }
        if (waited == kPatienceMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(channel[0]);
            return {};
        }
        usleep(1000);
    }
    drain();
    close(channel[0]);
    LimitedWrite result;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 3) return result;
    result.ended = true;
    result.succeeded = (WEXITSTATUS(status) & 1) != 0;
    result.toldUser = (WEXITSTATUS(status) & 2) != 0;
    result.told = told;
    return result;
}

LimitedWrite RunUnderFileSizeLimit(uint64_t limit,
                                   const std::function<bool(bool& toldUser)>& writer) {
    ChildConditions conditions;
    conditions.fileSizeLimit = limit;
    return RunWriterInChild(conditions, [&](std::string& told) {
        bool toldUser = false;
        const bool succeeded = writer(toldUser);
        if (toldUser) told = "told";
        return succeeded;
    });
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
