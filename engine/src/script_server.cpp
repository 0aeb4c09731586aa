#include "engine/script_server.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.hpp"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The documents folder as the boot left it: every folder and file by its path
// relative to the folder.
struct FolderImage {
    std::set<std::string> dirs;
    std::map<std::string, std::string> files;
};

bool takeImage(const fs::path& root, std::uint64_t maxBytes, FolderImage& image, std::string& error) {
    std::error_code ec;
    std::uint64_t total = 0;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), root, ec).generic_string();
        if (ec) break;
        fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(st)) {
            image.dirs.insert(rel);
        } else if (fs::is_regular_file(st)) {
            FileRead r = readWholeFile(it->path().string(), static_cast<std::size_t>(maxBytes - total));
            if (r.status != FileRead::Status::Read) {
                error = r.status == FileRead::Status::TooLarge
                            ? "the documents folder holds more than " + std::to_string(maxBytes >> 20) + " MB"
                            : "cannot read " + it->path().string() + ": " + r.error;
                return false;
            }
            total += r.bytes.size();
            image.files[rel] = std::move(r.bytes);
        } else {
            error = "the documents folder holds " + it->path().string() + ", which is neither a file nor a folder";
            return false;
        }
    }
    if (ec) {
        error = "cannot read the documents folder " + root.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool sameFile(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(st) || fs::file_size(path, ec) != bytes.size() || ec) return false;
    FileRead r = readWholeFile(path.string(), bytes.size());
    return r.status == FileRead::Status::Read && r.bytes == bytes;
}

// Puts the folder back as the image holds it: what is new goes, what changed
// or went is written again.
bool restoreImage(const fs::path& root, const FolderImage& image, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> extra;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), root, ec).generic_string();
        if (ec) break;
        fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        bool known = fs::is_directory(st) ? image.dirs.count(rel) > 0 : image.files.count(rel) > 0;
        if (!known) {
            extra.push_back(it->path());
            if (fs::is_directory(st)) it.disable_recursion_pending();
        }
    }
    if (ec) {
        error = "cannot read the documents folder " + root.string() + ": " + ec.message();
        return false;
    }
    for (const fs::path& p : extra) {
        fs::remove_all(p, ec);
        if (ec) {
            error = "cannot remove " + p.string() + ": " + ec.message();
            return false;
        }
    }
    fs::create_directories(root, ec);
    for (const std::string& d : image.dirs) fs::create_directories(root / d, ec);
    for (const auto& [rel, bytes] : image.files) {
        const fs::path p = root / rel;
        if (sameFile(p, bytes)) continue;
        fs::remove_all(p, ec);
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            error = "cannot write " + p.string() + " back";
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads lines of at most `max` bytes from a file descriptor; a longer line is
// skipped to its end without being held.
class LineReader {
public:
    LineReader(int fd, std::size_t max) : fd_(fd), max_(max) {}

    // False at the end of input. `tooLong` when the line was over the limit.
    bool next(std::string& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        for (;;) {
            std::size_t nl = buf_.find('\n', pos_);
            std::size_t upTo = nl == std::string::npos ? buf_.size() : nl;
            std::size_t take = upTo - pos_;
            if (!tooLong) {
                if (line.size() + take > max_) {
                    tooLong = true;
                    line.clear();
                } else {
                    line.append(buf_, pos_, take);
                }
            }
            pos_ = upTo;
            if (nl != std::string::npos) {
                ++pos_;
                return true;
            }
            buf_.clear();
            pos_ = 0;
            if (eof_) return !line.empty() || tooLong;
            buf_.resize(kChunk);
            ssize_t n;
            do n = ::read(fd_, buf_.data(), buf_.size());
            while (n < 0 && errno == EINTR);
            buf_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            if (n <= 0) eof_ = true;
        }
    }

private:
    int fd_;
    std::size_t max_;
    std::string buf_;
    std::size_t pos_ = 0;
    bool eof_ = false;
};

std::string readBack(int fd, std::size_t max) {
    std::string out;
    if (::lseek(fd, 0, SEEK_SET) < 0) return out;
    char buf[kChunk];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && out.size() < max)
        out.append(buf, std::min(static_cast<std::size_t>(n), max - out.size()));
    return out;
}

void flushStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// Where each open file of the process stands. A fork shares its parent's open
// files, offsets and all: what a child reads (a font's glyphs are read from
// its file as they are first drawn) moves the parent's offset too, and the
// next child would find the file where the last one left it, not where the
// boot did, while its buffered reader still believes the boot's offset. So
// the offsets are taken before each child and put back after it.
using FileOffsets = std::vector<std::pair<int, off_t>>;

FileOffsets fileOffsets(const std::set<int>& skip) {
    FileOffsets at;
    auto take = [&](int fd) {
        struct stat st;
        if (fd <= STDERR_FILENO || skip.count(fd) || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
        off_t o = ::lseek(fd, 0, SEEK_CUR);
        if (o >= 0) at.emplace_back(fd, o);
    };
    if (DIR* d = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(d);
        std::vector<int> fds;
        while (dirent* e = ::readdir(d)) {
            char* end = nullptr;
            long fd = std::strtol(e->d_name, &end, 10);
            if (end != e->d_name && *end == 0 && fd != own) fds.push_back(static_cast<int>(fd));
        }
        ::closedir(d);
        for (int fd : fds) take(fd);
    } else {
        for (int fd = 3; fd < 1024; ++fd) take(fd);
    }
    return at;
}

void putBack(const FileOffsets& at) {
    for (const auto& [fd, o] : at) ::lseek(fd, o, SEEK_SET);
}

// A grandchild goes when the child that made it goes (killed for its time),
// so none plays on unwatched.
void endWithParent(pid_t parent) {
#if defined(__linux__)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (::getppid() != parent) ::_exit(1);
}

// Waits up to `waitMs` (-1: for ever) for any of the open pipes and reads one
// chunk from each that is ready, handing it to `got(i, data, size)`; a pipe at
// its end is marked closed and handed on with size 0. False when poll fails.
template <std::size_t N, class Got>
bool readReady(const int (&fds)[N], bool (&open)[N], int waitMs, std::vector<char>& buf, Got got) {
    pollfd p[N];
    int n = 0, which[N];
    for (std::size_t i = 0; i < N; ++i)
        if (open[i]) {
            p[n] = {fds[i], POLLIN, 0};
            which[n++] = static_cast<int>(i);
        }
    int ready = ::poll(p, static_cast<nfds_t>(n), waitMs);
    if (ready < 0 && errno != EINTR) return false;
    for (int k = 0; ready > 0 && k < n; ++k) {
        if (!(p[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        int i = which[k];
        ssize_t size = ::read(fds[i], buf.data(), buf.size());
        if (size < 0 && errno == EINTR) continue;
        if (size <= 0) {
            open[i] = false;
            got(i, buf.data(), std::size_t{0});
            continue;
        }
        got(i, buf.data(), static_cast<std::size_t>(size));
    }
    return true;
}

// Keeps at most `maxOutput` bytes of what a child prints.
void appendCapped(std::string& s, const char* data, std::size_t size, std::size_t maxOutput) {
    if (s.size() < maxOutput) s.append(data, std::min(size, maxOutput - s.size()));
}

struct ChildResult {
    int status = 0;
    std::string out, err, error;
};

// Reads what the child writes until both its streams close, or until the
// deadline, when the child is killed.
ChildResult awaitChild(pid_t pid, int outFd, int errFd, double timeoutSec, std::size_t maxOutput) {
    ChildResult r;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSec));
    bool killed = false;
    int fds[2] = {outFd, errFd};
    std::string* into[2] = {&r.out, &r.err};
    bool open[2] = {true, true};
    std::vector<char> buf(kChunk);
    auto timeLeftMs = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
    };
    auto kill = [&] {
        if (killed) return;
        ::kill(pid, SIGKILL);
        killed = true;
        r.error = "the script ran longer than " + json(timeoutSec).dump() + " s and was stopped";
    };
    while (open[0] || open[1]) {
        if (!killed && Clock::now() >= deadline) kill();
        if (!readReady(fds, open, killed ? -1 : timeLeftMs(), buf, [&](int i, const char* data, std::size_t size) {
                appendCapped(*into[i], data, size, maxOutput);
            }))
            break;
    }
    // The streams close as the child ends; it may take a moment longer to be reaped.
    int st = 0;
    for (;;) {
        pid_t w = ::waitpid(pid, &st, killed ? 0 : WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) {
            r.status = -1;
            r.error = std::string("cannot wait for the script: ") + std::strerror(errno);
            return r;
        }
        if (w == 0) {
            if (Clock::now() >= deadline) kill();
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? -WTERMSIG(st) : -1;
    return r;
}

struct Request {
    std::string script;
    double timeoutSec = 0;
    // A prefix and its continuations, in place of a script.
    bool shared = false;
    std::vector<std::string> continuations;
};

bool parseRequest(const std::string& line, const ScriptServerLimits& limits, Request& req, std::string& error) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded()) {
        error = "the line is not JSON";
        return false;
    }
    req.timeoutSec = limits.defaultTimeoutSec;
    if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (k != "script" && k != "timeout" && k != "prefix" && k != "continuations") {
                error = "unknown field \"" + k + "\" (known: script, timeout, prefix, continuations)";
                return false;
            }
        if (j.contains("timeout")) {
            const json& t = j["timeout"];
            if (!t.is_number() || t.get<double>() <= 0 || t.get<double>() > limits.maxTimeoutSec) {
                error = "timeout must be a number of seconds above 0 and at most " + json(limits.maxTimeoutSec).dump();
                return false;
            }
            req.timeoutSec = t.get<double>();
        }
        if (j.contains("prefix") || j.contains("continuations")) {
            if (j.contains("script") || !j.contains("prefix") || !j.contains("continuations")) {
                error = "a request has a script, or a prefix and its continuations";
                return false;
            }
            const json& cs = j["continuations"];
            if (!cs.is_array() || cs.size() > limits.maxContinuations) {
                error = "continuations is a list of at most " + std::to_string(limits.maxContinuations) + " scripts";
                return false;
            }
            for (const json& c : cs) {
                if (!c.is_array()) {
                    error = std::string("a continuation is a JSON array of steps, not ") + c.type_name();
                    return false;
                }
                req.continuations.push_back(c.dump());
            }
            req.shared = true;
            j = j["prefix"];
        } else if (!j.contains("script")) {
            error = "the request has no script";
            return false;
        } else {
            j = j["script"];
        }
    }
    if (!j.is_array()) {
        error = std::string("a script is a JSON array of steps, not ") + j.type_name();
        return false;
    }
    req.script = j.dump();
    return true;
}

json answerOf(int status, const std::string& out, const std::string& err, const std::string& error) {
    json a = {{"status", status}, {"stdout", out}, {"stderr", err}};
    if (!error.empty()) a["error"] = error;
    return a;
}

std::string lineOf(const json& a) {
    // What a script prints need not be UTF-8; such bytes become U+FFFD.
    return a.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string answerLine(int status, const std::string& out, const std::string& err, const std::string& error) {
    return lineOf(answerOf(status, out, err, error));
}

// A child of the server: its input is empty, its streams are the pipes, and
// the server's own streams are closed in it.
void becomeChild(int outFd, int errFd, const std::set<int>& serverFds) {
    int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    for (int fd : serverFds) ::close(fd);
}

// Runs `body` in the child and ends it with its status, without destructors
// and without exit handlers: the parent's state is not the child's to tear down.
template <class Body>
[[noreturn]] void childEnds(Body body) {
    int status = 1;
    try {
        status = body();
    } catch (...) {
        // A run of its own would end the same way.
        std::abort();
    }
    flushStreams();
    ::_exit(status & 0xff);
}

struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void closeRead() { if (fd[0] >= 0) ::close(fd[0]); fd[0] = -1; }
    void closeWrite() { if (fd[1] >= 0) ::close(fd[1]); fd[1] = -1; }
};

// The child of a request with a prefix: plays the prefix, then each
// continuation in a grandchild of its own, from the state the prefix left,
// putting the documents folder back as the prefix left it after each. The
// server hears on `report`: a line {"goesOn": true} once the prefix is played
// (nothing when the script ended within it), then one answer line per
// continuation (without the output of the boot and of the prefix, which the
// server has), or {"refused": WHY}.
[[noreturn]] void playShared(const ScriptServerHooks& hooks, const Request& req, const std::string& documentsDir,
                             const ScriptServerLimits& limits, int report) {
    childEnds([&]() -> int {
        ScriptServerHooks::Prefix p = hooks.begin(req.script);
        flushStreams();
        if (p.outcome == ScriptServerHooks::Prefix::Outcome::Ended) return p.status;
        auto refuse = [&](const std::string& why) {
            writeAll(report, lineOf(json{{"refused", why}}));
            return 0;
        };
        if (p.outcome == ScriptServerHooks::Prefix::Outcome::Refused) return refuse(p.error);
        // The prefix's output is all the server gets on those streams.
        int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull < 0) return refuse(std::string("cannot open /dev/null: ") + std::strerror(errno));
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::close(devNull);
        FolderImage image;
        std::string error;
        if (!takeImage(documentsDir, limits.maxDocumentsBytes, image, error)) return refuse(error);
        if (!writeAll(report, lineOf(json{{"goesOn", true}}))) return 1;
        const pid_t self = ::getpid();
        for (const std::string& rest : req.continuations) {
            Pipe out, err;
            if (!out.open() || !err.open()) return refuse(std::string("cannot make a pipe: ") + std::strerror(errno));
            const FileOffsets offsets = fileOffsets({report});
            flushStreams();
            pid_t pid = ::fork();
            if (pid < 0) return refuse(std::string("cannot fork: ") + std::strerror(errno));
            if (pid == 0) {
                endWithParent(self);
                becomeChild(out.fd[1], err.fd[1], {report});
                childEnds([&] { return hooks.finish(rest); });
            }
            out.closeWrite();
            err.closeWrite();
            ChildResult r = awaitChild(pid, out.fd[0], err.fd[0], req.timeoutSec, limits.maxOutputBytes);
            out.closeRead();
            err.closeRead();
            putBack(offsets);
            std::string restoreError;
            const bool restored = restoreImage(documentsDir, image, restoreError);
            if (!restored) r.error += (r.error.empty() ? "" : "; ") + restoreError;
            if (!writeAll(report, answerLine(r.status, r.out, r.err, r.error))) return 1;
            if (!restored) return 1;
        }
        return 0;
    });
}

struct SharedResult {
    int status = 0;             // the child's, or minus its signal
    std::string out, err;       // what the child printed while it played the prefix
    std::vector<std::string> report;
    std::string error;          // why the child was stopped
};

// Reads what the child of a prefix prints and reports, until it ends. The
// prefix gets `timeoutSec`; each continuation as much again, and a little for
// its fork and the folder put back, or the child is stopped.
SharedResult awaitShared(pid_t pid, int outFd, int errFd, int reportFd, double timeoutSec, std::size_t maxOutput) {
    constexpr double kGraceSec = 10;
    SharedResult r;
    auto after = [](double sec) {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sec));
    };
    auto deadline = after(timeoutSec);
    bool killed = false;
    int fds[3] = {outFd, errFd, reportFd};
    std::string reportBuf;
    std::string* into[2] = {&r.out, &r.err};
    bool open[3] = {true, true, true};
    std::vector<char> buf(kChunk);
    while (open[0] || open[1] || open[2]) {
        if (!killed && Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            killed = true;
            r.error = "the script ran longer than " + json(timeoutSec).dump() + " s and was stopped";
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        int waitMs = killed ? -1 : static_cast<int>(std::clamp<long long>(left, 0, 1000));
        bool polled = readReady(fds, open, waitMs, buf, [&](int i, const char* data, std::size_t size) {
            if (size == 0) {
                // The prefix is played: the continuations' time starts.
                if (!open[0] && !open[1] && i < 2 && !killed) deadline = after(timeoutSec + kGraceSec);
                return;
            }
            if (i < 2) {
                appendCapped(*into[i], data, size, maxOutput);
                return;
            }
            reportBuf.append(data, size);
            for (std::size_t nl; (nl = reportBuf.find('\n')) != std::string::npos;) {
                r.report.push_back(reportBuf.substr(0, nl));
                reportBuf.erase(0, nl + 1);
                if (!killed) deadline = after(timeoutSec + kGraceSec);
            }
        });
        if (!polled) break;
    }
    int st = 0;
    pid_t w;
    do w = ::waitpid(pid, &st, 0);
    while (w < 0 && errno == EINTR);
    r.status = w != pid ? -1 : WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? -WTERMSIG(st) : -1;
    return r;
}

// The answer to a request with a prefix, from what its child printed and reported.
std::string sharedAnswer(const Request& req, const SharedResult& r, const std::string& bootOut,
                         const std::string& bootErr) {
    const std::string out = bootOut + r.out, err = bootErr + r.err;
    json answers = json::array();
    const std::size_t n = req.continuations.size();
    std::size_t line = 0;
    json first = r.report.empty() ? json() : json::parse(r.report[0], nullptr, false);
    if (first.is_object() && first.contains("refused")) {
        const std::string why = "no continuation can be played from where the prefix ends: " +
                                first["refused"].get<std::string>();
        for (std::size_t i = 0; i < n; ++i) answers.push_back(answerOf(-1, out, err, why));
    } else if (!first.is_object() || !first.contains("goesOn")) {
        // The script ended within the prefix (a failed step, a quit, a crash, its
        // time): so does each whole script, with the same status and output.
        for (std::size_t i = 0; i < n; ++i) answers.push_back(answerOf(r.status, out, err, r.error));
    } else {
        for (line = 1; line < r.report.size() && answers.size() < n; ++line) {
            json a = json::parse(r.report[line], nullptr, false);
            if (!a.is_object() || !a.contains("status")) break;
            a["stdout"] = out + a.value("stdout", "");
            a["stderr"] = err + a.value("stderr", "");
            answers.push_back(std::move(a));
        }
        const std::string why = "the game of the prefix ended before this continuation was played" +
                                (r.error.empty() ? std::string() : ": " + r.error);
        while (answers.size() < n) answers.push_back(answerOf(-1, out, err, why));
    }
    return lineOf(json{{"answers", answers}});
}


}  // namespace

int serveScripts(const std::string& documentsDir, const ScriptServerHooks& hooks, const ScriptServerLimits& limits) {
    // Answers go to the standard output as it is now; whatever the game prints
    // from here on goes to the standard error instead, so it never mixes with them.
    flushStreams();
    const int answerFd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int logFd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (answerFd < 0 || logFd < 0) {
        std::fprintf(stderr, "halt: --serve: cannot hold the standard streams: %s\n", std::strerror(errno));
        return 1;
    }

    // The boot prints into files, to be read back and put before each script's output.
    std::FILE* bootOut = std::tmpfile();
    std::FILE* bootErr = std::tmpfile();
    if (!bootOut || !bootErr) {
        std::fprintf(stderr, "halt: --serve: cannot make a temporary file: %s\n", std::strerror(errno));
        return 1;
    }
    ::dup2(::fileno(bootOut), STDOUT_FILENO);
    ::dup2(::fileno(bootErr), STDERR_FILENO);
    std::string error;
    bool booted = hooks.boot(error);
    flushStreams();
    const std::string bootStdout = readBack(::fileno(bootOut), limits.maxOutputBytes);
    const std::string bootStderr = readBack(::fileno(bootErr), limits.maxOutputBytes);
    std::fclose(bootOut);
    std::fclose(bootErr);
    ::dup2(logFd, STDOUT_FILENO);
    ::dup2(logFd, STDERR_FILENO);
    if (!booted) {
        std::fprintf(stderr, "%s%shalt: --serve: the boot failed: %s\n", bootStdout.c_str(), bootStderr.c_str(),
                     error.c_str());
        return 1;
    }
    FolderImage image;
    if (!takeImage(documentsDir, limits.maxDocumentsBytes, image, error)) {
        std::fprintf(stderr, "halt: --serve: %s\n", error.c_str());
        return 1;
    }

    LineReader lines(STDIN_FILENO, limits.maxLineBytes);
    std::string line;
    bool tooLong = false;
    while (lines.next(line, tooLong)) {
        Request req;
        error.clear();
        bool good = !tooLong && parseRequest(line, limits, req, error);
        if (tooLong) error = "the line is longer than " + std::to_string(limits.maxLineBytes) + " bytes";
        if (!good) {
            if (!writeAll(answerFd, answerLine(-1, "", "", error))) break;
            continue;
        }

        if (req.shared && !hooks.begin) {
            if (!writeAll(answerFd, answerLine(-1, "", "", "this server plays no prefixes"))) break;
            continue;
        }
        Pipe out, err, report;
        if (!out.open() || !err.open() || (req.shared && !report.open())) {
            std::fprintf(stderr, "halt: --serve: cannot make a pipe: %s\n", std::strerror(errno));
            return 1;
        }
        const std::set<int> serverFds = {answerFd, logFd};
        const FileOffsets offsets = fileOffsets(serverFds);
        flushStreams();
        pid_t pid = ::fork();
        if (pid < 0) {
            std::fprintf(stderr, "halt: --serve: cannot fork: %s\n", std::strerror(errno));
            return 1;
        }
        if (pid == 0) {
            // The child: the script's streams are the pipes, its input is empty.
            becomeChild(out.fd[1], err.fd[1], serverFds);
            out.closeWrite();
            err.closeWrite();
            if (req.shared) {
                report.closeRead();
                playShared(hooks, req, documentsDir, limits, report.fd[1]);
            }
            childEnds([&] { return hooks.play(req.script); });
        }
        out.closeWrite();
        err.closeWrite();
        report.closeWrite();
        std::string answer, restoreError;
        bool restored = true;
        if (req.shared) {
            SharedResult r = awaitShared(pid, out.fd[0], err.fd[0], report.fd[0], req.timeoutSec, limits.maxOutputBytes);
            report.closeRead();
            putBack(offsets);
            restored = restoreImage(documentsDir, image, restoreError);
            if (!restored) r.error += (r.error.empty() ? "" : "; ") + restoreError;
            answer = sharedAnswer(req, r, bootStdout, bootStderr);
        } else {
            ChildResult r = awaitChild(pid, out.fd[0], err.fd[0], req.timeoutSec, limits.maxOutputBytes);
            putBack(offsets);
            restored = restoreImage(documentsDir, image, restoreError);
            if (!restored) r.error += (r.error.empty() ? "" : "; ") + restoreError;
            answer = answerLine(r.status, bootStdout + r.out, bootStderr + r.err, r.error);
        }
        out.closeRead();
        err.closeRead();
        if (!writeAll(answerFd, answer)) break;
        if (!restored) {
            std::fprintf(stderr, "halt: --serve: %s\n", restoreError.c_str());
            return 1;
        }
    }
    ::close(answerFd);
    return 0;
}

}  // namespace eng
