// Connection test on a non-blocking socket, looked at once per frame.
#include "engine/net_probe.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/engine.hpp"

namespace eng {

// Owns the socket: destroying a test closes its descriptor, whether it was answered, failed early
// or was dropped with the owner.
struct ConnectionTests::Test {
    int fd = -1;
    double startMs = 0, deadlineMs = 0;
    ProbeListener listener;
    ~Test() {
        if (fd >= 0) ::close(fd);
    }
};

ConnectionTests::ConnectionTests(Engine& engine)
    : engine_(engine), frameKey_("connectionTests#" + std::to_string(reinterpret_cast<uintptr_t>(this))) {}

// The frame listener is registered only while tests are running, hence the condition. Tests still
// running are dropped without an answer.
ConnectionTests::~ConnectionTests() {
    if (!tests_.empty()) engine_.removeFrameListener(frameKey_);
}

// Runs the listener inside start(), before it returns, so callers must be ready for an answer in
// the same call.
void ConnectionTests::failAtOnce(const std::string& why, ProbeListener listener) {
    if (listener) listener({false, false, why, 0});
}

namespace {

// The socket address for a numeric host, or an error text.
std::string numericAddress(const std::string& host, int port, sockaddr_storage& out, socklen_t& len) {
    if (host.empty() || host.size() > 64) return "the host must be a numeric address";
    if (port < 1 || port > 65535) return "the port must lie between 1 and 65535";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only: no name lookup, ever.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list)
        return "\"" + host + "\" is not a numeric address";
    // sockaddr_storage has room for IPv4 and IPv6 alike, so the first result can be copied out
    // before the list is freed.
    std::memcpy(&out, list->ai_addr, list->ai_addrlen);
    len = static_cast<socklen_t>(list->ai_addrlen);
    ::freeaddrinfo(list);
    return "";
}

// 0 while the connection is on its way, 1 when made, -1 when it failed (`why` set).
int check(int fd, std::string& why) {
    pollfd p{fd, POLLOUT, 0};
    // A timeout of 0 makes this a mere look, so a slow connection does not hold up the frame.
    const int n = ::poll(&p, 1, 0);
    if (n < 0) {
        // An interrupted call says nothing about the connection, so it counts as still on its way
        // and is looked at again next frame.
        if (errno == EINTR) return 0;
        why = std::strerror(errno);
        return -1;
    }
    if (n == 0) return 0;
    int err = 0;
    socklen_t len = sizeof err;
    // Being ready does not mean success: a refused connection also wakes poll(). SO_ERROR holds
    // the real outcome, 0 when connected.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == 0) return 1;
    why = std::strerror(err);
    return -1;
}

}  // namespace

void ConnectionTests::start(const std::string& host, int port, double timeoutMs, ProbeListener listener) {
    sockaddr_storage addr{};
    socklen_t len = 0;
    if (std::string bad = numericAddress(host, port, addr, len); !bad.empty()) return failAtOnce(bad, listener);
    const int fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return failAtOnce(std::string("cannot open a socket: ") + std::strerror(errno), listener);
    auto test = std::make_unique<Test>();
    test->fd = fd;
    test->startMs = engine_.nowMs();
    // A negative timeout becomes 0, and the test still gets one look in poll().
    test->deadlineMs = test->startMs + std::clamp(timeoutMs, 0.0, kMaxTimeoutMs);
    test->listener = std::move(listener);
    // EINPROGRESS is the normal case for a non-blocking socket. A connection made at once joins
    // the list too and is answered by poll().
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 && errno != EINPROGRESS) {
        // The text is taken before reset(), whose close() may change errno; the listener is moved
        // out because reset() destroys it with the test.
        const std::string why = std::strerror(errno);
        ProbeListener l = std::move(test->listener);
        test.reset();
        return failAtOnce(why, l);
    }
    if (tests_.empty()) engine_.addFrameListener(frameKey_, [this](const FrameEvent&) { poll(); });
    tests_.push_back(std::move(test));
}

void ConnectionTests::poll() {
    // Answers are given after the list is settled, so a listener may start a new test.
    std::vector<std::pair<ProbeListener, ProbeAnswer>> answers;
    const double now = engine_.nowMs();
    for (auto it = tests_.begin(); it != tests_.end();) {
        Test& t = **it;
        std::string why;
        const int state = check(t.fd, why);
        ProbeAnswer a;
        a.elapsedMs = now - t.startMs;
        // The deadline matters only while the connection is undecided, so one found made in a late
        // frame still counts as connected.
        if (state == 0 && now < t.deadlineMs) {
            ++it;
            continue;
        }
        a.connected = state == 1;
        a.timedOut = state == 0;
        // The limit is worked out from the stored times, so it shows the clamped value: start 1000
        // and deadline 4000 give "no answer within 3000 ms".
        a.why = state == 0 ? "no answer within " + std::to_string(static_cast<int>(t.deadlineMs - t.startMs)) + " ms"
                           : why;
        answers.emplace_back(std::move(t.listener), a);
        it = tests_.erase(it);  // closes the connection at once
    }
    // Has to come before the answers: a listener that calls start() finds the list empty and
    // registers under the same key again.
    if (tests_.empty()) engine_.removeFrameListener(frameKey_);
    for (auto& [listener, answer] : answers)
        if (listener) listener(answer);
}

}  // namespace eng
