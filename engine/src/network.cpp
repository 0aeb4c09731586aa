/*
 * Fetches files over http and https into the documents folder with libcurl, so the game goes on
 * while transfers run. A download is checked for policy, file name and address, then joins one
 * shared curl multi handle and writes into a temporary file. update() drives the transfers,
 * follows redirects one hop at a time under the same address check and passes each outcome to
 * finish(), which renames or removes the temporary file. Listeners run from update() alone, so a
 * download refused at once is also reported there. curl holds bare pointers to a request, so its
 * easy handle must go first.
 */
#include "engine/network.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/console.hpp"
#include "lazy_library.hpp"

namespace eng {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kMaxUrlLength = 2048;

// The network library, loaded when the game first fetches something (see
// lazy_library.hpp); its functions are called as curl().easy_init() and so on.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    std::string error;  // why it cannot be used; empty when it can
};

// The loader is static so that it outlives this call together with the function pointers bound
// from it.
CurlLibrary loadCurl() {
    static LazyLibrary lib("libcurl.so.4");
    CurlLibrary c;
    lib.bind(c.global_init, "curl_global_init");
    lib.bind(c.easy_init, "curl_easy_init");
    lib.bind(c.easy_cleanup, "curl_easy_cleanup");
    lib.bind(c.easy_setopt, "curl_easy_setopt");
    lib.bind(c.easy_getinfo, "curl_easy_getinfo");
    lib.bind(c.easy_strerror, "curl_easy_strerror");
    lib.bind(c.free, "curl_free");
    lib.bind(c.multi_init, "curl_multi_init");
    lib.bind(c.multi_cleanup, "curl_multi_cleanup");
    lib.bind(c.multi_add_handle, "curl_multi_add_handle");
    lib.bind(c.multi_remove_handle, "curl_multi_remove_handle");
    lib.bind(c.multi_perform, "curl_multi_perform");
    lib.bind(c.multi_poll, "curl_multi_poll");
    lib.bind(c.multi_info_read, "curl_multi_info_read");
    lib.bind(c.url, "curl_url");
    lib.bind(c.url_cleanup, "curl_url_cleanup");
    lib.bind(c.url_get, "curl_url_get");
    lib.bind(c.url_set, "curl_url_set");
    c.error = lib.error();
    // The binding error is tested first: after a failed load global_init may still be null and
    // must not be called.
    if (c.error.empty() && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.error = "cannot start libcurl";
    return c;
}

// Loads on the first call and keeps the outcome, a failed one too: there is no second attempt, so
// later downloads meet the same error.
const CurlLibrary& curl() {
    static const CurlLibrary c = loadCurl();
    return c;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "[::1]") return true;
    // Four numbers 0 to 255, the first 127.
    int parts = 0, value = -1, first = -1;
    // The loop runs one step past the end, so that the last number is closed by the same branch as
    // those before a dot.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            // value is still -1 when no digit came since the last dot, which refuses an empty host
            // and "127..0.1".
            if (value < 0 || value > 255) return false;
            if (parts == 0) first = value;
            ++parts;
            value = -1;
        } else if (host[i] >= '0' && host[i] <= '9') {
            value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
            // Tested at each digit, so a long run of digits returns before value can overflow.
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && first == 127;
}

// The name is joined to the documents folder, so it must be a single path component. A NUL is
// refused because c_str() would cut the path there.
bool plainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

// One download from the call of download() until its listener has run. curl keeps its address as
// callback data and error buffer, so it lives on the heap and must not move while easy is set.
struct Network::Request {
    DownloadId id = 0;
    std::string url, fileName, target, temp;
    std::function<void(const DownloadEvent&)> listener;
    DownloadLimits limits;
    Clock::time_point started;
    CURL* easy = nullptr;
    FILE* out = nullptr;
    size_t bytes = 0;
    bool tooLarge = false;
    int redirects = 0;
    // Set by finish(). The request then stays in the list only until update() collects it for its
    // listener.
    bool ended = false;
    DownloadEvent event;
    char errorText[CURL_ERROR_SIZE] = {};
};

// curl calls this for each piece of a body; a return value other than the size it passed ends the
// transfer. An empty piece returns 0, which equals its size and is no error.
size_t Network::writeBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    const size_t n = size * count;
    // The limit itself is still allowed: with maxBytes 1000 and 900 bytes held, a piece of 100 is
    // written and one of 101 refused whole.
    if (r->bytes + n > r->limits.maxBytes) {
        r->tooLarge = true;
        return 0;  // makes curl end the transfer with a write error
    }
    if (n && std::fwrite(data, 1, n, r->out) != n) return 0;
    r->bytes += n;
    return n;
}

Network::Network(std::string documentsDir, Policy policy, Console* console)
    : documentsDir_(std::move(documentsDir)), policy_(policy), console_(console) {}

// Unfinished downloads are dropped without calling their listeners. Easy handles leave the multi
// handle before they are cleaned up, and the multi handle goes last, the order curl asks for.
Network::~Network() {
    for (auto& r : requests_) {
        if (r->easy) {
            if (multi_) curl().multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
            curl().easy_cleanup(r->easy);
        }
        if (r->out) std::fclose(r->out);
        std::error_code ec;
        if (!r->temp.empty()) fs::remove(r->temp, ec);
    }
    requests_.clear();
    if (multi_) curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

Network::Request* Network::find(DownloadId id) {
    for (auto& r : requests_)
        if (r->id == id) return r.get();
    return nullptr;
}

// Judges one address, the first one or a redirect's, and fills error when it returns false. The
// length is tested before the library is loaded.
bool Network::allowed(const std::string& url, std::string& error) const {
    if (url.size() > kMaxUrlLength) {
        error = "the address is longer than " + std::to_string(kMaxUrlLength) + " characters";
        return false;
    }
    if (!curl().error.empty()) {
        error = curl().error;
        return false;
    }
    CURLU* u = curl().url();
    if (!u) {
        error = "out of memory";
        return false;
    }
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    // With no flags set curl does not guess a scheme, so an address without one is refused. The
    // branches below rely on their order: scheme and host are read only after url_get has filled
    // them.
    if (curl().url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "not a valid address";
    } else if (curl().url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (std::string(scheme) != "http" && std::string(scheme) != "https")) {
        error = "only http and https addresses are fetched";
    } else if (curl().url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        error = "the address has no host";
    } else if (policy_.loopbackOnly && !isLoopbackHost(host)) {
        error = "this run reaches only loopback addresses (127.x.x.x, [::1]), not " + std::string(host);
    } else {
        ok = true;
    }
    // Both strings were allocated by curl and go back through its own free, which accepts the null
    // left by a branch that stopped early.
    curl().free(scheme);
    curl().free(host);
    curl().url_cleanup(u);
    return ok;
}

// Always returns a new id. A refusal goes through finish() like any other end, so the caller
// learns of it from the listener at the next update(), never from within this call.
DownloadId Network::download(const std::string& url, const std::string& fileName,
                             std::function<void(const DownloadEvent&)> listener, DownloadLimits limits) {
    auto req = std::make_unique<Request>();
    Request& r = *req;
    r.id = nextId_++;
    r.url = url;
    r.fileName = fileName;
    r.listener = std::move(listener);
    r.limits = limits;
    r.started = Clock::now();
    // The list takes ownership now; r stays valid because only the pointer moves, not the request.
    requests_.push_back(std::move(req));

    std::string error;
    if (!policy_.networkOn) {
        finish(r, true, 0, "the network is off");
        return r.id;
    }
    if (!plainFileName(fileName)) {
        finish(r, true, 0, "not a plain file name: " + fileName);
        return r.id;
    }
    if (!allowed(url, error)) {
        finish(r, true, 0, error);
        return r.id;
    }
    std::error_code ec;
    fs::create_directories(documentsDir_, ec);
    r.target = (fs::path(documentsDir_) / fileName).string();
    // The id keeps two downloads of the same name apart: "a.png" with id 7 is written to
    // ".a.png.download-7". Being in the same folder as the target, it can be renamed into place.
    r.temp = (fs::path(documentsDir_) / ("." + fileName + ".download-" + std::to_string(r.id))).string();
    r.out = std::fopen(r.temp.c_str(), "wb");
    if (!r.out) {
        // No file was created, so the name is cleared to keep finish() from removing anything.
        r.temp.clear();
        finish(r, true, 0, "cannot write into the documents folder");
        return r.id;
    }
    if (!startTransfer(r, url, error)) finish(r, true, 0, error);
    return r.id;
}

// Starts one hop, the first or a redirect's, for a request whose easy handle is null. On failure
// it leaves easy null and sets error, and the caller calls finish().
bool Network::startTransfer(Request& r, const std::string& url, std::string& error) {
    if (!curl().error.empty()) {
        error = curl().error;
        return false;
    }
    if (!multi_) multi_ = curl().multi_init();
    const long elapsed =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - r.started).count());
    // The total limit covers all hops together: with 10000 ms allowed and 4000 ms spent before a
    // redirect, the next hop gets 6000. Zero must be refused below, since curl reads a timeout of
    // 0 as no limit.
    const long left = r.limits.totalTimeoutMs - elapsed;
    if (left <= 0) {
        error = "timed out after " + std::to_string(r.limits.totalTimeoutMs) + " ms";
        return false;
    }
    CURL* e = curl().easy_init();
    if (!e || !multi_) {
        if (e) curl().easy_cleanup(e);
        error = "cannot start a transfer";
        return false;
    }
    r.easy = e;
    r.errorText[0] = '\0';
    // curl copies string options, so the caller's url may go away after this call. The pointers to
    // r and its errorText given below are kept as they are.
    curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, so that every hop is checked.
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(r.limits.connectTimeoutMs, left));
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, left);
    // This stops a transfer early when the server announces its size; writeBody() counts the bytes
    // for answers that do not.
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.limits.maxBytes));
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl().easy_setopt(e, CURLOPT_PRIVATE, &r);
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorText);
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_USERAGENT, "Halt!");
    // A proxy would take the connection to another host although the address itself is loopback;
    // the wildcard exempts all hosts from proxying.
    if (policy_.loopbackOnly) {
        curl().easy_setopt(e, CURLOPT_PROXY, "");
        curl().easy_setopt(e, CURLOPT_NOPROXY, "*");
    }
    if (curl().multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl().easy_cleanup(e);
        r.easy = nullptr;
        error = "cannot start a transfer";
        return false;
    }
    return true;
}

// The single end for a download that was not cancelled. isError means that no usable answer came;
// a 404 is an answer, so it arrives with isError false, its status and no file.
void Network::finish(Request& r, bool isError, int status, std::string error) {
    if (r.easy) {
        if (multi_) curl().multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
        curl().easy_cleanup(r.easy);
        r.easy = nullptr;
    }
    bool stored = false;
    if (r.out) {
        bool written = std::fflush(r.out) == 0;
        // fclose() stands first so that it runs even after a failed flush; otherwise the stream
        // would leak.
        written = std::fclose(r.out) == 0 && written;
        r.out = nullptr;
        if (!isError && status >= 200 && status < 300 && written) {
            std::error_code ec;
            // An existing file of that name is replaced only here, once the new one is complete,
            // so a failed download leaves the old one as it was.
            fs::rename(r.temp, r.target, ec);
            if (ec) {
                isError = true;
                status = 0;
                error = "cannot store the file: " + ec.message();
            } else {
                stored = true;
            }
        }
    }
    if (!stored && !r.temp.empty()) {
        std::error_code ec;
        fs::remove(r.temp, ec);
    }
    r.temp.clear();
    r.ended = true;
    // The event carries the address the caller asked for, also after redirects.
    r.event.url = r.url;
    r.event.isError = isError;
    r.event.status = status;
    r.event.file = stored ? r.target : "";
    r.event.error = error;
    if (isError && console_) console_->log("Download of " + r.url + " failed: " + error);
    history_.push_back({{"url", r.url},
                        {"file", r.fileName},
                        {"isError", isError},
                        {"status", status},
                        {"stored", stored},
                        {"bytes", r.bytes},
                        {"redirects", r.redirects},
                        {"error", error}});
}

// Must be called regularly: transfers advance, redirects are followed and listeners run only from
// here, though wait() can move data in between. Requests refused before any transfer began are
// reported even when multi_ is null.
void Network::update() {
    if (multi_) {
        auto* m = static_cast<CURLM*>(multi_);
        int still = 0;
        curl().multi_perform(m, &still);
        int left = 0;
        while (CURLMsg* msg = curl().multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
            if (!r || r->ended) continue;
            // Read now, because curl drops the message once its handle is removed, which finish()
            // and the redirect branch both do.
            const CURLcode code = msg->data.result;
            if (code != CURLE_OK) {
                std::string why;
                // Refusing a piece in writeBody() shows up as a plain write error, so tooLarge is
                // needed to name the real reason.
                if (r->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                    why = "the answer is larger than " + std::to_string(r->limits.maxBytes) + " bytes";
                else if (code == CURLE_OPERATION_TIMEDOUT)
                    why = "timed out (" + std::string(r->errorText[0] ? r->errorText : curl().easy_strerror(code)) + ")";
                else
                    why = r->errorText[0] ? r->errorText : curl().easy_strerror(code);
                finish(*r, true, 0, why);
                continue;
            }
            long status = 0;
            curl().easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
            char* location = nullptr;
            curl().easy_getinfo(r->easy, CURLINFO_REDIRECT_URL, &location);
            // A 3xx answer without a target, such as 304, falls through and ends as an ordinary
            // answer.
            if (status >= 300 && status < 400 && location) {
                const std::string next = location;  // copied before the handle goes
                std::string error;
                // With maxRedirects 5 the fifth redirect is followed and the sixth ends the
                // download.
                if (++r->redirects > r->limits.maxRedirects) {
                    finish(*r, true, 0, "more than " + std::to_string(r->limits.maxRedirects) + " redirects");
                    continue;
                }
                if (!allowed(next, error)) {
                    finish(*r, true, 0, "redirect refused: " + error);
                    continue;
                }
                curl().multi_remove_handle(m, r->easy);
                curl().easy_cleanup(r->easy);
                r->easy = nullptr;
                // The next hop's body starts the file afresh.
                r->out = std::freopen(r->temp.c_str(), "wb", r->out);
                // Only the current hop's body counts against maxBytes.
                r->bytes = 0;
                // freopen() closes the old stream even when it fails, so finish() has nothing left
                // to close and just removes the file.
                if (!r->out) {
                    finish(*r, true, 0, "cannot write into the documents folder");
                    continue;
                }
                if (!startTransfer(*r, next, error)) finish(*r, true, 0, error);
                continue;
            }
            finish(*r, false, static_cast<int>(status), "");
        }
    }
    // Listeners run last, each once, after its request has left the list: a
    // listener may start or cancel other requests.
    std::vector<std::unique_ptr<Request>> done;
    // Ended requests move to a local list in their order. Cancelling one of them from a listener
    // finds nothing, and its own listener still runs.
    for (auto it = requests_.begin(); it != requests_.end();) {
        if ((*it)->ended) {
            done.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : done)
        if (r->listener) r->listener(r->event);
}

// Blocks for up to ms while transfers progress, and returns sooner when none is left. It calls no
// listeners: finished transfers stay queued in curl until update() reads them.
void Network::wait(double ms) {
    if (!multi_ || running() == 0 || ms <= 0) return;
    auto* m = static_cast<CURLM*>(multi_);
    const auto until = Clock::now() + std::chrono::microseconds(static_cast<long long>(ms * 1000));
    for (;;) {
        auto now = Clock::now();
        if (now >= until) break;
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
        // Less than a whole millisecond is left: polling with 0 would only spin until the
        // deadline.
        if (left <= 0) break;
        curl().multi_poll(m, nullptr, 0, left, nullptr);
        int still = 0;
        curl().multi_perform(m, &still);
        if (still == 0) break;
    }
}

// Drops the request without calling its listener, also when it has ended but update() has not
// reported it yet. An unknown id does nothing.
void Network::cancel(DownloadId id) {
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        Request& r = **it;
        if (r.id != id) continue;
        if (r.easy) {
            if (multi_) curl().multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
            curl().easy_cleanup(r.easy);
        }
        if (r.out) std::fclose(r.out);
        std::error_code ec;
        if (!r.temp.empty()) fs::remove(r.temp, ec);
        history_.push_back({{"url", r.url}, {"file", r.fileName}, {"cancelled", true}});
        requests_.erase(it);
        return;
    }
}

size_t Network::running() const {
    return static_cast<size_t>(
        std::count_if(requests_.begin(), requests_.end(), [](const auto& r) { return !r->ended && r->easy; }));
}

nlohmann::json Network::toJson() const {
    nlohmann::json running = nlohmann::json::array();
    // Ended requests are left out because finish() has already put them into history_.
    for (auto& r : requests_)
        if (!r->ended) running.push_back({{"url", r->url}, {"file", r->fileName}, {"bytes", r->bytes}});
    return {{"running", running}, {"finished", history_}};
}

// Returns an empty string for an unknown store or an unfit id. The permitted characters need no
// escaping in an address, so the id is appended as it is.
std::string storeWebPage(const std::string& store, const std::string& appId) {
    if (appId.empty() || appId.size() > 200) return {};
    for (char c : appId)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return {};
    if (store == "google") return "https://play.google.com/store/apps/details?id=" + appId;
    if (store == "amazon") return "https://www.amazon.com/gp/mas/dl/android?p=" + appId;
    if (store == "apple" || store == "none") return "https://apps.apple.com/app/" + appId;
    return {};
}

}  // namespace eng
