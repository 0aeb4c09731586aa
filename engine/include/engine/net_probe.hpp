// Connection test: can a TCP connection to a host be made, right now?
//
// The test never blocks the frame loop. It opens a non-blocking connection,
// looks at it once per frame and answers on the engine's thread as soon as the
// connection is made or refused, or when its time is up (two seconds at most,
// on the engine clock). The host is a numeric IPv4 or IPv6 address, never a
// name: a name lookup could wait without bound and would leave the machine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

struct ProbeAnswer {
    bool connected = false;
    bool timedOut = false;
    std::string why;  // empty when connected
    double elapsedMs = 0;
};
using ProbeListener = std::function<void(const ProbeAnswer&)>;

class ConnectionTests {
public:
    static constexpr double kMaxTimeoutMs = 2000;

    explicit ConnectionTests(Engine& engine);
    ~ConnectionTests();
    ConnectionTests(const ConnectionTests&) = delete;
    ConnectionTests& operator=(const ConnectionTests&) = delete;

    // Starts a test. A bad address or port, or a failure to open a socket,
    // is answered at once (inside this call); everything else on a later
    // frame, within `timeoutMs` (capped at kMaxTimeoutMs).
    void start(const std::string& host, int port, double timeoutMs, ProbeListener listener);
    // Answers a failure at once without touching the network (network off).
    void failAtOnce(const std::string& why, ProbeListener listener);
    size_t running() const { return tests_.size(); }

private:
    struct Test;
    void poll();

    Engine& engine_;
    std::string frameKey_;
    std::vector<std::unique_ptr<Test>> tests_;
};

}  // namespace eng
