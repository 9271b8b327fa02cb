// Failures of the file system staged for real, for a writer run in a child process:
// - a full disk: the child's files may not grow past a number of bytes (RLIMIT_FSIZE, with
//   SIGXFSZ ignored, so that a write past the limit fails with EFBIG as on a full disk instead
//   of ending the process);
// - permissions: the child loses the capabilities that let root write where the permission
//   bits forbid it, so that a read-only folder refuses it as it refuses any user.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the writer in the child said.
struct LimitedWrite {
    bool ended = false;      // the child ran the writer to its end (no crash, no hang)
    bool succeeded = false;  // the writer reported success
    bool toldUser = false;   // the writer showed the user a message
    std::string told;        // what it showed (RunWriterInChild only), UTF-8
};

// The conditions the child writes under.
struct ChildConditions {
    uint64_t fileSizeLimit = UINT64_MAX;  // bytes a file may grow to
    bool asOrdinaryUser = false;          // the permission bits hold for it, root or not
};

// Runs `writer` in a forked child under the conditions. The writer returns whether it reported
// success and puts into `told` what it showed the user (nothing when it showed nothing); it
// must write to no file but the one it is tested with (the child's output is not seen).
LimitedWrite RunWriterInChild(const ChildConditions& conditions,
                              const std::function<bool(std::string& told)>& writer);

// Runs `writer` in a forked child under a file-size limit of `limit` bytes. The writer returns
// whether it reported success and sets `toldUser` when it showed a message.
LimitedWrite RunUnderFileSizeLimit(uint64_t limit,
                                   const std::function<bool(bool& toldUser)>& writer);

// The limits at which a writer of a file of `size` bytes is cut: nothing written, the first
// byte, the ends of the buffers of the layers below (4, 16 and 64 KiB), the middle, and the
// last bytes; each below `size`, sorted.
std::vector<uint64_t> CutPoints(uint64_t size);
