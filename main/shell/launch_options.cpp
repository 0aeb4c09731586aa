/*
 * Turns the command line's words into a LaunchOptions, or into nothing and a message at the first
 * error. One pass reads the words from left to right, and an option given twice keeps its last
 * value. Rules that involve several options wait until the pass is over, so the order of the
 * options does not matter. The words must not include the program's name, which would count as a
 * stray file name.
 */
#include "main/shell/launch_options.hpp"

#include <cstdlib>
#include <set>

namespace halt {

// This text is written by hand, apart from the parser, so a changed option has to be changed here
// too.
const char* launchUsage() {
    return "usage: halt [--headless] [--store apple|google|amazon|none] [--device phone|tablet]\n"
           "            [--locale ll_CC] [--documents DIR] [--resources DIR] [--script FILE|-]\n"
           "            [--service local|signed-in|signed-out|unavailable] [--network on|off]\n"
           "            [--net-host ADDRESS] [--net-port PORT] [--promo-base URL] [--seed N] [--watch WORLD LEVEL]\n"
           "       halt --check [--device phone|tablet] FILE...   check level files, print each fault\n"
           "       halt --level-rules                             the object tags and level geometry as JSON\n";
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    // Writes the error only when it refuses. The set is sorted, so the message lists the choices
    // alphabetically, whatever order the call gives them in.
    auto oneOf = [&](const std::string& flag, const std::string& v, std::set<std::string> allowed) {
        if (allowed.count(v)) return true;
        error = flag + " must be one of:";
        for (auto& a : allowed) error += " " + a;
        return false;
    };
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty() || a[0] != '-') {
            // Plain words are only collected here, because --check may still follow them:
            // "level.json --check" is as good as the other order.
            positional.push_back(a);
            continue;
        }
        if (a == "--check") {
            o.check = true;
            continue;
        }
        if (a == "--level-rules") {
            o.levelRules = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--serve") {
            o.serve = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still ends in an
            // error.
            o.help = true;
            continue;
        }
        if (a == "--watch") {
            // two numbers: a world 1 to 4 and a level of it (26 to 50 only in world 1)
            auto number = [&](size_t at, long lo, long hi, int& out) {
                if (at >= args.size()) return false;
                char* end = nullptr;
                // strtol stops at the first character it can't use, so "12x" leaves end on the x
                // and is refused. A number too large for long is clamped to its limit and then
                // fails the range test.
                long n = std::strtol(args[at].c_str(), &end, 10);
                if (args[at].empty() || *end || n < lo || n > hi) return false;
                out = static_cast<int>(n);
                return true;
            };
            // The tests run in this order so that both numbers are known before they are compared:
            // "2 30" passes each range but is refused, since world 2 ends at 25, while "1 30" is
            // accepted.
            if (!number(i + 1, 1, 4, o.watchWorld) || !number(i + 2, 1, 50, o.watchLevel) ||
                (o.watchWorld != 1 && o.watchLevel > 25)) {
                error = "--watch needs a world (1 to 4) and a level (1 to 25, or 26 to 50 in world 1)";
                return std::nullopt;
            }
            // Skips the two numbers; the loop's own step then moves past them.
            i += 2;
            continue;
        }
        static const std::set<std::string> withValue = {"--store",     "--device",  "--locale",  "--documents",
                                                        "--resources", "--script",  "--service", "--network",
                                                        "--promo-base", "--seed",     "--net-host", "--net-port"};
        // Tested before looking for a value, so an unknown word at the end of the line is reported
        // as unknown and not as lacking a value. A new option with a value must be added to the
        // set as well as to the chain below.
        if (!withValue.count(a)) {
            error = "unknown argument " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next word is taken whatever it starts with, which lets "--script -" name standard
        // input.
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
            if (!oneOf(a, v, {"local", "signed-in", "signed-out", "unavailable"})) return std::nullopt;
            o.service = v;
        } else if (a == "--network") {
            if (!oneOf(a, v, {"on", "off"})) return std::nullopt;
            o.network = v;
        } else if (a == "--net-host") {
            if (v.empty() || v.size() > 64) {
                error = "--net-host needs a numeric address";
                return std::nullopt;
            }
            o.netHost = v;
        } else if (a == "--net-port") {
            char* end = nullptr;
            unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // Port 0 is refused because 0 in netPort stands for the configured port. strtoul turns
            // "-1" into its largest value, which the upper limit catches.
            if (v.empty() || *end || n < 1 || n > 65535) {
                error = "--net-port needs a port number from 1 to 65535";
                return std::nullopt;
            }
            o.netPort = static_cast<int>(n);
        } else if (a == "--promo-base") {
            o.promoBase = v;
        } else if (a == "--seed") {
            char* end = nullptr;
            unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // The limit keeps the cast below from losing bits: where unsigned long has 64 bits,
            // 4294967296 is refused instead of becoming seed 0.
            if (v.empty() || *end || n > 0xffffffffUL) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n);
        }
    }
    if (!o.check && !positional.empty()) {
        error = "unknown argument " + positional.front();
        return std::nullopt;
    }
    if (o.check && positional.empty()) {
        error = "--check needs one or more files";
        return std::nullopt;
    }
    if (o.serve) {
        const char* why = nullptr;
        // The first rule broken supplies the message. watchWorld above 0 means --watch was given,
        // since the parser accepts only worlds 1 to 4.
        if (!o.headless) why = "--serve needs --headless: it plays scripts without a window";
        else if (o.documents.empty())
            why = "--serve needs --documents DIR: the folder is put back as the boot left it after every script";
        else if (!o.script.empty() || o.watchWorld > 0 || o.check || o.levelRules)
            why =
                "--serve takes its scripts from standard input, so not with --script, --watch, --check or "
                "--level-rules";
        if (why) {
            error = why;
            return std::nullopt;
        }
    }
    // The list is empty here unless --check was given.
    o.checkFiles = std::move(positional);
    return o;
}

}  // namespace halt
