#include "engine/platform/XdgUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

// Runs in the forked child: only calls that are safe between fork and exec.
[[noreturn]] void runDetached(char* const argv[], int reportFd) {
    pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    setsid();
    execvp(argv[0], argv);
    int err = errno;
    ssize_t ignored = write(reportFd, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

// The pipe closes on a successful exec; an errno arrives when it failed.
int readExecError(int fd) {
    int err = 0;
    ssize_t n;
    do {
        n = read(fd, &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

}  // namespace

bool XdgUrlOpener::launch(const std::string& url) {
    if (Device::headless() && headless_ == WhenHeadless::Skip) return true;
    // Built before the fork: the child must not allocate.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        Log::warning(std::string("[Url] Cannot open a link: ") + std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runDetached(argv, fds[1]);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        Log::warning(std::string("[Url] Cannot open a link: ") + std::strerror(errno));
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = readExecError(fds[0]);
    close(fds[0]);
    if (err != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::warning("[Url] Cannot run " + program_ + ": " + (err != 0 ? std::strerror(err) : "fork failed"));
        return false;
    }
    return true;
}

}  // namespace engine
