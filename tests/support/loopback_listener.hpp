// A TCP port on 127.0.0.1 that a test owns for its lifetime, in one of three
// moods: accepting connections (the kernel completes them; nobody reads),
// refusing them (bound, never listening), or never answering (listening with
// a full queue, so new connection attempts are dropped unanswered).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace testsupport {

class LoopbackListener {
public:
    enum class Mood { Accepting, Refusing, Silent };

    explicit LoopbackListener(Mood mood) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) throw std::runtime_error("socket");
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind");
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (mood == Mood::Refusing) return;
        if (::listen(fd_, mood == Mood::Silent ? 0 : 16) != 0) throw std::runtime_error("listen");
        if (mood == Mood::Silent) fillQueue(a);
    }
    ~LoopbackListener() {
        for (int c : clients_) ::close(c);
        ::close(fd_);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    int port() const { return port_; }

private:
    // Connects until one attempt gets no answer: the queue is full then.
    void fillQueue(const sockaddr_in& a) {
        for (int i = 0; i < 8; ++i) {
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            clients_.push_back(c);
            if (::connect(c, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) continue;
            pollfd p{c, POLLOUT, 0};
            if (::poll(&p, 1, 100) == 0) return;  // unanswered: full
        }
        throw std::runtime_error("the listen queue never filled");
    }
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

}  // namespace testsupport
