#include "main/shell/launch_options.hpp"

#include <cstdlib>
#include <set>

namespace halt {

const char* launchUsage() {
    return "usage: halt [--headless] [--store apple|google|amazon|none] [--device phone|tablet]\n"
           "            [--locale ll_CC] [--documents DIR] [--resources DIR] [--script FILE|-]\n"
           "            [--service signed-in|signed-out|unavailable] [--network on|off]\n"
           "            [--promo-base URL] [--seed N] [--watch WORLD LEVEL]\n";
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    auto oneOf = [&](const std::string& flag, const std::string& v, std::set<std::string> allowed) {
        if (allowed.count(v)) return true;
        error = flag + " must be one of:";
        for (auto& a : allowed) error += " " + a;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--watch") {
            // two numbers: a world 1 to 4 and a level of it (26 to 50 only in world 1)
            auto number = [&](size_t at, long lo, long hi, int& out) {
                if (at >= args.size()) return false;
                char* end = nullptr;
                long n = std::strtol(args[at].c_str(), &end, 10);
                if (args[at].empty() || *end || n < lo || n > hi) return false;
                out = static_cast<int>(n);
                return true;
            };
            if (!number(i + 1, 1, 4, o.watchWorld) || !number(i + 2, 1, 50, o.watchLevel) ||
                (o.watchWorld != 1 && o.watchLevel > 25)) {
                error = "--watch needs a world (1 to 4) and a level (1 to 25, or 26 to 50 in world 1)";
                return std::nullopt;
            }
            i += 2;
            continue;
        }
        static const std::set<std::string> withValue = {"--store",     "--device",  "--locale",  "--documents",
                                                        "--resources", "--script",  "--service", "--network",
                                                        "--promo-base", "--seed"};
        if (!withValue.count(a)) {
            error = "unknown argument " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--store") {
            if (!oneOf(a, v, {"apple", "google", "amazon", "none"})) return std::nullopt;
            o.store = v;
        } else if (a == "--device") {
            if (!oneOf(a, v, {"phone", "tablet"})) return std::nullopt;
            o.device = v;
        } else if (a == "--locale") {
            o.locale = v;
        } else if (a == "--documents") {
            o.documents = v;
        } else if (a == "--resources") {
            o.resources = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--service") {
            if (!oneOf(a, v, {"signed-in", "signed-out", "unavailable"})) return std::nullopt;
            o.service = v;
        } else if (a == "--network") {
            if (!oneOf(a, v, {"on", "off"})) return std::nullopt;
            o.network = v;
        } else if (a == "--promo-base") {
            o.promoBase = v;
        } else if (a == "--seed") {
            char* end = nullptr;
            unsigned long n = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end || n > 0xffffffffUL) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n);
        }
    }
    return o;
}

}  // namespace halt
