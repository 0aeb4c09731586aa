// A tiny HTTP server on 127.0.0.1 for tests: answers every request with the
// reply its handler gives for the path, on a thread of its own, and stops when
// it goes out of scope. It accepts a bounded number of connections and reads a
// bounded request head, so a test can never make it run away.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The constructor opens the socket and starts a thread running serve(), which handles one
// connection at a time: read the head, record the path, call the handler, send the reply, close.
// The handler therefore runs on the server's thread, so state it shares with the test needs its
// own locking. The recorded paths are shared under mutex_, while held_ belongs to the server's
// thread until the destructor has joined it.
struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/xml";
    std::string location;      // a Location header (redirects)
    bool neverAnswer = false;  // keep the connection open and say nothing
};

class LoopbackHttp {
public:
    using Handler = std::function<HttpReply(const std::string& path)>;
    explicit LoopbackHttp(Handler handler) : handler_(std::move(handler)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers in parallel tests don't collide;
        // getsockname() below reads back the number chosen.
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The join comes before the closes because serve() still uses fd_ and held_ until it returns.
    // An idle server notices stop_ within about 50 ms, but a request in progress is finished
    // first.
    ~LoopbackHttp() {
        stop_ = true;
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }

    // A loopback port that nothing listens on (connections are refused).
    static int closedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    static constexpr int kMaxConnections = 32;
    static constexpr size_t kMaxHead = 8192;

    void serve() {
        int accepted = 0;
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // Held connections count towards the limit too; from the 33rd on, a connection is
            // closed without a reply, a recorded path or a handler call.
            if (++accepted > kMaxConnections) {
                ::close(c);
                continue;
            }
            std::string head = readHead(c);
            std::string path;
            auto sp = head.find(' ');
            // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so this takes 6 characters
            // from 4: "/a?b=1". A head without a space leaves the path empty, and it is still
            // recorded and handled.
            if (sp != std::string::npos) path = head.substr(sp + 1, head.find(' ', sp + 1) - sp - 1);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Recorded before the reply goes out, so a client that has its answer will find
                // its path in paths().
                paths_.push_back(path);
            }
            HttpReply r = handler_(path);
            if (r.neverAnswer) {
                held_.push_back(c);
                continue;
            }
            std::string out = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType +
                              "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n";
            if (!r.location.empty()) out += "Location: " + r.location + "\r\n";
            out += "\r\n" + r.body;
            size_t sent = 0;
            while (sent < out.size()) {
                // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
                // vanished client into an error return instead of a SIGPIPE that would kill the
                // test process.
                ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }

    std::string readHead(int c) {
        std::string head;
        char buf[1024];
        while (head.size() < kMaxHead && head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            // The two seconds apply to each wait, not to the whole head; on a timeout or a closed
            // connection the caller gets whatever has arrived.
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        return head;
    }

    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

}  // namespace testsupport
