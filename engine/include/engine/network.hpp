// Network: small HTTP(S) downloads into the documents folder.
//
// A download never blocks the frame: transfers run inside libcurl's multi
// interface, which the engine polls once a frame, and the completion listener
// runs on the engine's thread during a later frame. The body goes to a
// temporary file beside the target and replaces the target only when the whole
// answer has arrived with a 2xx status, so a broken transfer never spoils a file
// already there. Every request has a connect and a total timeout, a size cap and
// a limit on redirects; only http and https are spoken, on every hop.
//
// Runs that must stay on this machine (headless runs) reach only loopback
// addresses given as numbers (127.x.x.x, [::1]): no name is ever looked up and
// no proxy is used. With the network switched off every request fails at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Console;

struct DownloadLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;  // for the whole request, redirects included
    size_t maxBytes = 64 * 1024;
    int maxRedirects = 3;
};

// What the completion listener gets.
struct DownloadEvent {
    std::string url;       // the address asked for
    bool isError = false;  // no answer came: refused, timed out, too large, not allowed, no network
    int status = 0;        // the server's status code (0 when no answer came)
    std::string file;      // full path of the stored file; empty when nothing was stored
    std::string error;     // why, when isError
};

using DownloadId = uint64_t;

class Network {
public:
    struct Policy {
        bool networkOn = true;     // false: every request fails at once
        bool loopbackOnly = true;  // only numeric loopback addresses, no proxy
    };
    Network(std::string documentsDir, Policy policy, Console* console);
    // Cancels whatever still runs: no listener is called, temporary files are removed.
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Starts a GET of `url` into `fileName` (a plain file name) in the documents
    // folder. Returns at once; `listener` runs in a later frame, once. Returns 0
    // when the request cannot even be queued (it then still gets its listener).
    DownloadId download(const std::string& url, const std::string& fileName,
                        std::function<void(const DownloadEvent&)> listener, DownloadLimits limits = {});
    // Stops a request without calling its listener.
    void cancel(DownloadId id);
    // Moves the transfers on and calls the listeners of those that ended. Never
    // waits. Called by the engine once a frame.
    void update();
    // Waits for network activity for at most `ms` (the headless backend uses it
    // to keep frames at real time while a transfer runs).
    void wait(double ms);
    size_t running() const;

    // Every request of the run with its state, for dumps.
    nlohmann::json toJson() const;

private:
    struct Request;
    void finish(Request& r, bool isError, int status, std::string error);
    static size_t writeBody(char* data, size_t size, size_t count, void* request);
    bool startTransfer(Request& r, const std::string& url, std::string& error);
    bool allowed(const std::string& url, std::string& error) const;
    Request* find(DownloadId id);

    std::string documentsDir_;
    Policy policy_;
    Console* console_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    DownloadId nextId_ = 1;
    std::vector<std::unique_ptr<Request>> requests_;
    nlohmann::json history_ = nlohmann::json::array();
};

// The web address of an app's page in a store: "google" (a package name),
// "amazon" (a package name), "apple" or "none" (an App Store id, "id" and digits).
std::string storeWebPage(const std::string& store, const std::string& appId);

}  // namespace eng
