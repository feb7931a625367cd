#pragma once

// Whatever is written to standard error (file descriptor 2, by any library of
// the process) kept in memory for a while instead: the X library writes a
// refused connection's reason there itself, and the toolkit's messages are
// held back already while it opens the display.

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quarvelle {

class HeldBackStandardError {
public:
    HeldBackStandardError()
    {
        kept_ = memoryFile();
        if (kept_ < 0)
            return;
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ < 0 || dup2(kept_, STDERR_FILENO) < 0) {
            if (saved_ >= 0)
                close(saved_);
            close(kept_);
            kept_ = saved_ = -1;
        }
    }

    ~HeldBackStandardError() { release(); }
    HeldBackStandardError(const HeldBackStandardError &) = delete;
    HeldBackStandardError &operator=(const HeldBackStandardError &) = delete;

    // Puts standard error back and returns what was written meanwhile.
    std::string release()
    {
        if (saved_ < 0)
            return {};
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        std::string kept;
        char buffer[4096];
        off_t at = 0;
        for (ssize_t n; (n = pread(kept_, buffer, sizeof buffer, at)) > 0; at += n)
            kept.append(buffer, static_cast<std::size_t>(n));
        close(kept_);
        kept_ = -1;
        return kept;
    }

private:
    // A file in memory: unlike a pipe it never fills, so a chatty library
    // cannot block on it while nobody reads.
    static int memoryFile()
    {
#if defined(__linux__)
        return memfd_create("held-back-stderr", MFD_CLOEXEC);
#else
        // Unlinked as it is made: the duplicate keeps its contents.
        std::FILE *file = std::tmpfile();
        if (!file)
            return -1;
        const int kept = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
        std::fclose(file);
        return kept;
#endif
    }

    int kept_ = -1;  // where the writes go meanwhile
    int saved_ = -1; // standard error as it was
};

} // namespace quarvelle
