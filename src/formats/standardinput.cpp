#include "formats/standardinput.h"

#include <cerrno>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies what is left of standard input into a file in memory; its descriptor, or -1.
int copyOfInput() {
    const int copy = ::memfd_create("standard-input", MFD_CLOEXEC);
    if (copy < 0)
        return -1;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            return copy;
        if (got < 0 && errno == EINTR)
            continue;
        bool written = got > 0;
        for (ssize_t at = 0; written && at < got;) {
            const ssize_t put = ::write(copy, buffer + at, size_t(got - at));
            written = put > 0 || (put < 0 && errno == EINTR);
            at += put > 0 ? put : 0;
        }
        if (!written) {
            const int reason = errno;
            ::close(copy);
            errno = reason;
            return -1;
        }
    }
}

} // namespace

QString StandardInput::path(int& errorNumber) {
    static QString known;
    static int failure = 0;
    if (known.isEmpty() && failure == 0) {
        struct stat status {};
        if (::fstat(STDIN_FILENO, &status) != 0) {
            failure = errno;
        } else if (S_ISREG(status.st_mode)) {
            known = QStringLiteral("/proc/self/fd/%1").arg(STDIN_FILENO);
        } else if (const int copy = copyOfInput(); copy >= 0) {
            known = QStringLiteral("/proc/self/fd/%1").arg(copy);
        } else {
            failure = errno;
        }
    }
    errorNumber = failure;
    return known;
}
