// Helpers for the model library's tests: a scratch folder of fixture files
// and a way to run some code in a child process, collecting its exit
// code and what it printed.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace mdltest {

// A fresh folder under /tmp, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        char name[] = "/tmp/mdltest-XXXXXX";
        const char* made = mkdtemp(name);
        path_ = made ? made : "/tmp";
    }
    ~ScratchDir() {
        std::string cmd = "rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file (folders in `rel` are made first).
    void write(const std::string& rel, const std::string& text) const {
        std::string full = file(rel);
        size_t slash = full.rfind('/');
        std::string dir = full.substr(0, slash);
        std::string cmd = "mkdir -p '" + dir + "'";
        if (std::system(cmd.c_str()) != 0)
            return;
        std::FILE* f = std::fopen(full.c_str(), "wb");
        if (!f)
            return;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    std::string read(const std::string& rel) const {
        std::string out;
        std::FILE* f = std::fopen(file(rel).c_str(), "rb");
        if (!f)
            return out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
        return out;
    }

private:
    std::string path_;
};

struct ChildResult {
    int exitCode = -1; // -1 when the child did not exit normally
    std::string out, err;
};

namespace detail {
inline std::string slurp(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<size_t>(n));
    return s;
}
} // namespace detail

// Runs `body` in a forked child with its standard output and error caught;
// the child exits 0 when `body` returns.
inline ChildResult runInChild(const std::function<void()>& body) {
    ChildResult r;
    std::fflush(stdout);
    std::fflush(stderr);
    char outName[] = "/tmp/mdltest-out-XXXXXX";
    char errName[] = "/tmp/mdltest-err-XXXXXX";
    int outFd = mkstemp(outName), errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    r.out = detail::slurp(outFd);
    r.err = detail::slurp(errFd);
    close(outFd);
    close(errFd);
    unlink(outName);
    unlink(errName);
    return r;
}

} // namespace mdltest
