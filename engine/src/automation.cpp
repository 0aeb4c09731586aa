/*
 * Drives a game from a JSON script of steps and reports the game's state as a JSON dump. run
 * alternates advance, which plays steps until one needs frames to pass, with the engine's step,
 * which moves the game by a frame. A step that spans frames leaves its state in pending_ and the
 * related members, and advance finishes it before taking the next. Conditions of waitUntil and
 * stopWhen compare named fields, read through direct readers where possible and otherwise from a
 * dump limited to the sections they name. The first failure stops the script, and error_ then
 * names the step.
 */
#include "engine/automation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <fstream>
#include <iostream>

#include "engine/display.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/timers.hpp"
#include "engine/json_limits.hpp"

namespace eng {

using nlohmann::json;

namespace {
// Applies to waitUntil and to custom steps that give no timeout of their own.
constexpr double kDefaultTimeoutMs = 10000;
// A wait, a timeout or a rotation lasts at most a day of game time.
constexpr double kMaxStepMs = 24.0 * 60 * 60 * 1000;
// Points and angles of a step lie within this many content points or degrees.
constexpr double kMaxCoordinate = 1e6;
// Keys that qualify a step instead of naming it. A custom step registered under one of these names
// could not be called, because runStep passes over them when it looks for the name.
constexpr const char* kOptions[] = {"timeout", "ms", "x", "y", "phase", "id", "fields"};
// A dump names at most this many fields, each at most kMaxFieldPath bytes long.
constexpr size_t kMaxDumpFields = 256;
constexpr size_t kMaxFieldPath = 256;

bool isOption(const std::string& key) {
    for (const char* o : kOptions)
        if (key == o) return true;
    return false;
}

// A value of the script in a message: never more than a line.
std::string shortText(const json& v) {
    // Invalid UTF-8 is replaced while dumping; the default handler would throw in the middle of
    // building an error message.
    return shortJsonText(v.dump(-1, ' ', false, json::error_handler_t::replace), 80);
}

// A number the script gives, within [lo, hi].
bool numberIn(const json& v, double lo, double hi) {
    // The type test comes first because get<double> throws on a value that is not a number. Both
    // limits are included.
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo && v.get<double>() <= hi;
}

bool isCoordinate(const json& v) { return numberIn(v, -kMaxCoordinate, kMaxCoordinate); }

std::string typeName(const json& j) { return j.type_name(); }

// Used for the "unknown step" message alone. A new built-in step needs its branch in runStep as
// well as its name here.
const char* kKnownSteps[] = {"wait",  "waitUntil",  "stopWhen", "tap",  "touch", "rotate",
                             "key",   "press",      "system",   "screenshot", "dump",  "quit"};
// Each stopWhen is checked before every later step: a script keeps only a few.
constexpr size_t kMaxStopWhen = 16;
// A key held longer than this is surely a mistake in the script.
constexpr double kMaxPressMs = 600000;
}  // namespace

Automation::Automation(Engine& engine) : engine_(engine) {}

// A second handler under the same name replaces the first. Built-in names are matched earlier in
// runStep, so a handler cannot override one of them.
void Automation::addStep(const std::string& name, StepHandler fn) { custom_[name] = std::move(fn); }

// The two lists grow together, so an index means the same provider in both. Passing empty readers
// is allowed, but then every condition is checked through a dump.
void Automation::addDumpProvider(DumpProvider fn, FieldReaders readers) {
    providers_.push_back(std::move(fn));
    readers_.push_back(std::move(readers));
}

// Prepares a condition once so that it can be checked every frame. If each path has a reader, the
// condition is marked readable and no dump is needed; a single path without one sends the whole
// condition through the dump.
Automation::Condition Automation::conditionOf(const json& fields) {
    Condition c;
    c.fields = fields;
    // Read through readers only when every provider has them.
    const bool providersRead = std::all_of(readers_.begin(), readers_.end(), [](const auto& r) { return bool(r); });
    auto reader = [&](const std::string& path) -> FieldReader {
        if (!providersRead) return {};
        FieldReader read;
        // The last provider to write a field has the dump's value of it.
        for (size_t i = readers_.size(); i-- > 0 && !read;) read = readers_[i](path);
        // The game's readers come before the engine's own fields because dumpOf also runs the
        // providers last, and they may overwrite what the engine wrote.
        if (read) return read;
        if (path == "timeMs") return [this] { return json(engine_.nowMs()); };
        if (path == "frame") return [this] { return json(engine_.frameNumber()); };
        if (path == "lastKeyHandled") return [this] { return json(engine_.lastKeyHandled()); };
        return {};
    };
    for (auto& [path, value] : fields.items()) {
        FieldReader read = reader(path);
        if (!read) {
            // Readers gathered so far are dropped: a condition is read one way or the other, not
            // half and half.
            c.readers.clear();
            // The dump's named parts are worked out only for a condition that
            // is not read through readers alone.
            c.sections = sectionsOf(fields);
            return c;
        }
        c.readers.emplace_back(std::move(read), value);
    }
    c.readable = true;
    return c;
}

// True if every field has the wanted value. Passing dumpOut forces the dump route and hands the
// dump back whatever the result; use it just for conditions that are not readable, since sections
// is filled only for those.
bool Automation::holds(const Condition& c, json* dumpOut) {
    if (c.readable && !dumpOut) {
        for (const auto& [read, value] : c.readers)
            if (read() != value) return false;
        return true;
    }
    json d = dumpOf(&c.sections);
    bool all = true;
    for (auto& [k, v] : c.fields.items()) {
        // A missing field makes the condition false and is not an error, so a script can wait for
        // a field that appears later.
        const json* got = lookUp(d, k);
        if (!got || *got != v) {
            all = false;
            break;
        }
    }
    if (dumpOut) *dumpOut = std::move(d);
    return all;
}

// One condition that holds is enough; within a condition all its fields must match.
bool Automation::stopHolds() {
    for (const Condition& c : stopWhen_)
        if (holds(c)) return true;
    return false;
}

// Sets the circle that rotate steps draw. The values are read anew each frame, so changing them
// during a rotation shifts the finger's path.
void Automation::setRotatePivot(float x, float y, float radius) {
    pivotX_ = x;
    pivotY_ = y;
    radius_ = radius;
}

// Size and nesting depth are checked on the raw text, before the parser builds anything from it.
// steps is written only on success, so a failed load or append leaves the current script as it
// was.
bool Automation::parseScript(const std::string& text, json& steps, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "script " + fileSizeFault(text.size(), kMaxScriptBytes);
        return false;
    }
    if (const std::string deep = jsonDepthFault(text); !deep.empty()) {
        error = "script " + deep;
        return false;
    }
    // The last argument turns exceptions off; a syntax error comes back as a discarded value.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "script is not valid JSON";
        return false;
    }
    if (!j.is_array()) {
        error = "script must be a JSON array of steps, not " + typeName(j);
        return false;
    }
    steps = std::move(j);
    return true;
}

bool Automation::load(const std::string& text, std::string& error) {
    json j;
    if (!parseScript(text, j, error)) return false;
    steps_ = std::move(j);
    next_ = 0;
    // A new script watches nothing yet.
    stopWhen_.clear();
    return true;
}

// Adds steps behind the present ones and keeps next_ and the stopWhen conditions. A script that
// merely ran out of steps can therefore go on with the next call of advance.
bool Automation::append(const std::string& text, std::string& error) {
    json j;
    if (!parseScript(text, j, error)) return false;
    for (auto& step : j) steps_.push_back(std::move(step));
    return true;
}

// Returns false so that callers can write "return fail(...)". The number counts from 1 and is
// still that of the running step when a wait or a retry fails many frames later.
bool Automation::fail(const std::string& why) {
    failed_ = true;
    error_ = "step " + std::to_string(stepNo_) + ": " + why;
    return false;
}

int Automation::run() {
    while (advance()) engine_.step();
    // Input the last steps queued still reaches the game.
    if (!failed_ && !quit_ && engine_.hasPendingInput()) engine_.step();
    // A script that ended by quit or by a stopWhen counts as a success.
    return failed_ ? 1 : 0;
}

// True means the caller must step the engine once and call again; false means the script is over,
// whether finished, quit or failed. Steps that need no frame run one after another in a single
// call, all at the same game time.
bool Automation::advance() {
    if (failed_ || quit_) return false;
    double now = engine_.nowMs();
    // A step that spans frames first finishes its business for this frame.
    switch (pending_) {
        case Pending::None: break;
        case Pending::Wait:
            // The tolerance lets a frame that lands a hair before the deadline count as having
            // reached it, instead of costing one more frame.
            if (now + kSameMomentMs < waitUntil_) return true;
            pending_ = Pending::None;
            break;
        case Pending::WaitUntil: {
            // Read through the fields' readers, or from the sections of the
            // dump the condition names.
            if (!holds(waitFor_)) {
                // The timeout is looked at only after the condition has failed, so a condition
                // that comes true on the deadline's frame still passes.
                if (now >= timeoutAt_) {
                    std::string have;
                    if (waitFor_.readable) {
                        // conditionOf filled readers by walking these same fields, so counting
                        // along keeps each reader beside its name.
                        size_t i = 0;
                        for (auto& [k, v] : waitFor_.fields.items())
                            have += " " + shortJsonText(k, 80) + "=" + shortText(waitFor_.readers[i++].first());
                        return fail("waitUntil " + shortText(waitFor_.fields) + " timed out; now" + have);
                    }
                    json d;
                    // Checks again just to get hold of the dump, so the message can show the
                    // actual values; this cost arises only on a timeout.
                    holds(waitFor_, &d);
                    for (auto& [k, v] : waitFor_.fields.items()) {
                        const json* got = lookUp(d, k);
                        have += " " + shortJsonText(k, 80) + "=" + (got ? shortText(*got) : std::string("(missing)"));
                    }
                    return fail("waitUntil " + shortText(waitFor_.fields) + " timed out; now" + have);
                }
                return true;
            }
            pending_ = Pending::None;
            break;
        }
        case Pending::TapEnd:
            // The finger lifts one frame after it went down. Unlike rotate and press, the steps
            // that follow run in this same call, so a dump right after a tap is written before the
            // engine steps with the lift queued.
            engine_.queueTouch(TouchPhase::Ended, tapX_, tapY_, 1);
            pending_ = Pending::None;
            break;
        case Pending::Custom: {
            const std::string name = customName_;
            // The handler gets the same step again each frame until it stops answering Again. It
            // is tried before the timeout is tested, so it has a last chance on the deadline's
            // frame.
            StepResult r = custom_[name](customStep_);
            if (r.status == StepResult::Status::Failed) return fail(name + ": " + r.error);
            if (r.status == StepResult::Status::Again) {
                if (now >= customTimeoutAt_) {
                    // A stream prints 2500 ms as "2.5", where std::to_string would give
                    // "2.500000".
                    std::ostringstream within;
                    within << customTimeoutMs_ / 1000.0;
                    return fail(name + ": the game was not ready for it within " + within.str() + " s");
                }
                return true;
            }
            pending_ = Pending::None;
            break;
        }
        case Pending::Rotate: {
            // Share of the turn done, from 0 to 1. A rotation of 0 ms is at its end on the first
            // frame, and the tolerance lets the frame at the end time reach 1 instead of falling
            // just short.
            double t = rotateMs_ > 0 ? std::min(1.0, (now - rotateStart_ + kSameMomentMs) / rotateMs_) : 1.0;
            // -90 degrees is the point straight above the pivot, where the touch began. With y
            // growing downwards a positive angle turns clockwise: for 90 degrees, t = 0.5 gives
            // -45, up and to the right, and t = 1 gives 0, level with the pivot on its right.
            double a = (-90.0 + rotateDeg_ * t) * std::numbers::pi / 180.0;
            float fx = pivotX_ + radius_ * static_cast<float>(std::cos(a));
            float fy = pivotY_ + radius_ * static_cast<float>(std::sin(a));
            engine_.queueTouch(TouchPhase::Moved, fx, fy, 1);
            if (t >= 1.0) {
                // The finger lifts; the next step comes once the game has seen it.
                engine_.queueTouch(TouchPhase::Ended, fx, fy, 1);
                pending_ = Pending::RotateEnd;
            }
            return true;
        }
        // Reached one frame after a rotation's finger or a press's key was released; both share
        // this state to let that frame pass.
        case Pending::RotateEnd:
            pending_ = Pending::None;
            break;
        case Pending::PressEnd:
            if (now + kSameMomentMs < pressUntil_) return true;
            // The key comes up; the next step comes once the game has seen it.
            engine_.queueKey(pressKey_, "up");
            pending_ = Pending::RotateEnd;
            return true;
    }
    while (next_ < steps_.size()) {
        stepNo_ = next_ + 1;
        // This refers into steps_, so steps_ must not grow or be replaced while runStep is using
        // it.
        const json& step = steps_[next_++];
        if (!runStep(step)) return false;
        if (quit_) return false;
        // A step that left something pending ends this frame's work; any other lets the next step
        // run at once.
        if (pending_ != Pending::None) return true;
    }
    return false;
}

// Checks one step and carries it out or starts it. True means it was accepted, though it may still
// be pending; each problem goes through fail.
bool Automation::runStep(const json& step) {
    if (!step.is_object() || step.empty()) return fail("a step must be an object such as {\"wait\": 100}");
    // The step's name is its one key that is not an option of a step.
    std::string name;
    for (auto& [k, v] : step.items()) {
        if (isOption(k)) continue;
        if (!name.empty())
            return fail("a step has one name, this one has two: \"" + shortJsonText(name, 40) + "\" and \"" +
                        shortJsonText(k, 40) + "\"");
        name = k;
    }
    if (name.empty()) return fail("step has no name: " + shortText(step));

    // The name comes from the step's own keys. That matters because [] on a const JSON object
    // requires the key to exist; the options below are tested with contains for the same reason.
    const json& arg = step[name];
    double now = engine_.nowMs();

    // Once a stopWhen holds, the script ends before it would play on: a dump
    // or a screenshot of the moment still comes, the steps that run frames do not.
    const bool playsOn = name == "wait" || name == "waitUntil" || name == "rotate" || name == "press";
    // Only these four steps look at stopWhen. Taps, keys and dumps placed before the next of them
    // still run, while everything after it is dropped with it, a later dump or quit included.
    if (playsOn && !stopWhen_.empty() && stopHolds()) {
        next_ = steps_.size();
        return true;
    }

    if (name == "wait") {
        if (!numberIn(arg, 0, kMaxStepMs)) return fail("wait needs a number of milliseconds from 0 to 86400000 (a day)");
        waitUntil_ = now + arg.get<double>();
        // "wait": 0 leaves nothing pending and passes without a frame. A wait of 100 begun at 1000
        // ends on the first frame at about 1100 or later.
        if (waitUntil_ > now + kSameMomentMs) pending_ = Pending::Wait;
        return true;
    }
    if (name == "waitUntil") {
        if (!arg.is_object() || arg.empty()) return fail("waitUntil needs an object of FIELD: VALUE");
        double timeout = kDefaultTimeoutMs;
        if (step.contains("timeout")) {
            if (!numberIn(step["timeout"], 0, kMaxStepMs))
                return fail("timeout must be a number of milliseconds from 0 to 86400000 (a day)");
            timeout = step["timeout"].get<double>();
        }
        waitFor_ = conditionOf(arg);
        // Even a timeout of 0 gives two checks: one right now and one after the next frame, which
        // then fails the step.
        timeoutAt_ = now + timeout;
        pending_ = Pending::WaitUntil;
        // Already true? Then it passes without moving time.
        if (holds(waitFor_)) pending_ = Pending::None;
        return true;
    }
    if (name == "stopWhen") {
        if (!arg.is_object() || arg.empty()) return fail("stopWhen needs an object of FIELD: VALUE");
        if (stopWhen_.size() >= kMaxStopWhen)
            return fail("a script watches at most " + std::to_string(kMaxStopWhen) + " stopWhen conditions");
        // Nothing is checked here; the condition is first tested when a later step is about to
        // play on.
        stopWhen_.push_back(conditionOf(arg));
        return true;
    }
    if (name == "tap") {
        if (arg.is_string()) return tapObject(arg.get<std::string>());
        if (arg.is_array() && arg.size() == 2 && isCoordinate(arg[0]) && isCoordinate(arg[1]))
            return tapPoint(arg[0].get<float>(), arg[1].get<float>());
        return fail("tap needs a unique name or [x, y]");
    }
    if (name == "touch") {
        TouchPhase ph;
        if (!arg.is_string() || !parseTouchPhase(arg.get<std::string>(), ph))
            return fail("touch needs \"began\", \"moved\", \"ended\" or \"cancelled\"");
        if (!step.contains("x") || !step.contains("y") || !isCoordinate(step["x"]) || !isCoordinate(step["y"]))
            return fail("touch needs numbers x and y");
        // Finger 1 is also the one that tap and rotate use, so a touch held during those steps
        // needs another id.
        int id = 1;
        if (step.contains("id")) {
            // The range is tested as long long before the narrowing to int below, so a huge number
            // is refused instead of wrapping into a valid id.
            if (!step["id"].is_number_integer() || step["id"].get<long long>() < 1 || step["id"].get<long long>() > 1000000)
                return fail("id must be a finger number from 1");
            id = step["id"].get<int>();
        }
        engine_.queueTouch(ph, step["x"].get<float>(), step["y"].get<float>(), id);
        return true;
    }
    if (name == "rotate") {
        if (!isCoordinate(arg)) return fail("rotate needs a number of degrees between -1e6 and 1e6");
        double ms = 0;
        if (step.contains("ms")) {
            if (!numberIn(step["ms"], 0, kMaxStepMs)) return fail("ms must be a number from 0 to 86400000 (a day)");
            ms = step["ms"].get<double>();
        }
        rotateDeg_ = arg.get<double>();
        rotateMs_ = ms;
        rotateStart_ = now;
        // The finger goes down at the top of the circle now; its first move is queued on the next
        // call of advance, one frame later.
        engine_.queueTouch(TouchPhase::Began, pivotX_, pivotY_ - radius_, 1);
        pending_ = Pending::Rotate;
        return true;
    }
    if (name == "key") {
        if (!arg.is_string() || arg.get<std::string>().empty()) return fail("key needs a key name such as \"back\"");
        std::string phase;
        if (step.contains("phase")) {
            if (!step["phase"].is_string() || (step["phase"] != "down" && step["phase"] != "up"))
                return fail("key phase must be \"down\" or \"up\"");
            phase = step["phase"].get<std::string>();
        }
        // Without a phase both events are queued at the same moment. A key that must stay down
        // over frames needs press, or separate down and up steps.
        if (phase.empty() || phase == "down") engine_.queueKey(arg.get<std::string>(), "down");
        if (phase.empty() || phase == "up") engine_.queueKey(arg.get<std::string>(), "up");
        return true;
    }
    if (name == "press") {
        if (!arg.is_string() || arg.get<std::string>().empty())
            return fail("press needs a key name such as \"Right\" or \"Space\"");
        double ms = 0;
        if (step.contains("ms")) {
            if (!step["ms"].is_number() || step["ms"].get<double>() < 0 || step["ms"].get<double>() > kMaxPressMs)
                return fail("ms must be a number from 0 to 600000");
            ms = step["ms"].get<double>();
        }
        // Down now, up once the time has passed (at the earliest one frame later).
        pressKey_ = arg.get<std::string>();
        // A press of 200 ms begun at 1000 queues the release on the first frame at about 1200 or
        // later, and one more frame passes before the next step.
        pressUntil_ = now + std::max(ms, 1.0);
        engine_.queueKey(pressKey_, "down");
        pending_ = Pending::PressEnd;
        return true;
    }
    if (name == "system") {
        if (arg == "suspend") engine_.queueSystem(SystemEventType::Suspend);
        else if (arg == "resume") engine_.queueSystem(SystemEventType::Resume);
        else return fail("system needs \"suspend\" or \"resume\"");
        return true;
    }
    if (name == "dump") return writeDump(step, arg);
    if (name == "screenshot") {
        if (!arg.is_string() || arg.get<std::string>().empty()) return fail("screenshot needs a file name");
        std::string err;
        if (!engine_.screenshot(arg.get<std::string>(), &err))
            return fail("cannot write screenshot " + arg.get<std::string>() + ": " + err);
        return true;
    }
    if (name == "quit") {
        if (arg != true) return fail("quit needs true");
        // advance sees this flag once runStep returns and ends the script. run then skips its
        // extra frame for queued input, so input queued just before a quit gets no further step.
        quit_ = true;
        return true;
    }
    auto it = custom_.find(name);
    if (it != custom_.end()) {
        // A step the game cannot take yet is tried every frame until its timeout.
        double timeout = kDefaultTimeoutMs;
        if (step.contains("timeout")) {
            if (!numberIn(step["timeout"], 0, kMaxStepMs))
                return fail("timeout must be a number of milliseconds from 0 to 86400000 (a day)");
            timeout = step["timeout"].get<double>();
        }
        // The first try happens at once, so a step the game can take immediately costs no frame.
        StepResult r = it->second(step);
        if (r.status == StepResult::Status::Failed) return fail(name + ": " + r.error);
        if (r.status == StepResult::Status::Again) {
            // Kept as a copy, because the retries come in later calls, when the reference to the
            // step is gone.
            customStep_ = step;
            customName_ = name;
            customTimeoutMs_ = timeout;
            customTimeoutAt_ = now + timeout;
            pending_ = Pending::Custom;
        }
        return true;
    }
    std::string known;
    for (const char* k : kKnownSteps) known += std::string(known.empty() ? "" : ", ") + k;
    for (auto& [k, fn] : custom_) known += ", " + k;
    return fail("unknown step \"" + shortJsonText(name, 40) + "\" (known: " + known + ")");
}

// Writes the state of this very moment; no frame passes. The file name and all field names are
// checked before anything is written.
bool Automation::writeDump(const json& step, const json& arg) {
    if (!arg.is_string() || arg.get<std::string>().empty()) return fail("dump needs a file name");
    // With "fields", only the fields named there are built and written, as a
    // waitUntil builds those its condition names.
    Sections only;
    const bool some = step.contains("fields");
    if (some) {
        const json& fields = step["fields"];
        if (!fields.is_array() || fields.empty() || fields.size() > kMaxDumpFields)
            return fail("fields needs a list of 1 to " + std::to_string(kMaxDumpFields) +
                        " dotted field names such as [\"menu.levelSolved\", \"level\"]");
        json names = json::object();
        for (const json& f : fields) {
            if (!f.is_string() || f.get<std::string>().empty() || f.get<std::string>().size() > kMaxFieldPath)
                return fail("fields: " + shortText(f) + " is not a field name (a dotted path of at most " +
                            std::to_string(kMaxFieldPath) + " bytes)");
            // The object serves as a set: naming a field twice has no effect, and the null values
            // do not matter because sectionsOf looks at the keys alone.
            names[f.get<std::string>()] = nullptr;
        }
        only = sectionsOf(names);
    }
    if (arg.get<std::string>() == kDumpToOutput) {
        // One line on the standard output, after a marker that sets it apart
        // from whatever else the game prints: the level tools read thousands
        // of small dumps a minute, and a file for each costs more than the
        // dump. Flushed at once, so a game that dies later keeps its dumps.
        std::cout << "\n" << kDumpLineMarker
                  << dumpOf(some ? &only : nullptr).dump(-1, ' ', false, json::error_handler_t::replace) << "\n"
                  << std::flush;
        return static_cast<bool>(std::cout) || fail("cannot write the dump to the standard output");
    }
    // An existing file of that name is overwritten. Unlike the single line on the output, this
    // form is indented by two spaces.
    std::ofstream f(arg.get<std::string>(), std::ios::binary | std::ios::trunc);
    if (!f) return fail("cannot write dump file " + shortJsonText(arg.get<std::string>(), 200));
    f << dumpOf(some ? &only : nullptr).dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    if (!f) return fail("cannot write dump file " + shortJsonText(arg.get<std::string>(), 200));
    return true;
}

// Taps where the object is, using an ordinary touch at its centre and no direct call on the
// object. An invisible object is accepted only if it is marked as hit-testable.
bool Automation::tapObject(const std::string& name) {
    DisplayObject* o = engine_.findTapTarget(name);
    if (!o) return fail("no object named \"" + shortJsonText(name, 40) + "\" to tap");
    if (!o->effectivelyVisible() && !o->isHitTestable)
        return fail("object \"" + shortJsonText(name, 40) + "\" is not visible");
    Vec2 c = o->contentCentre();
    return tapPoint(c.x, c.y);
}

bool Automation::tapPoint(float x, float y) {
    // The point is remembered for the release, which advance queues a frame later. An object that
    // moves meanwhile is not followed.
    tapX_ = x;
    tapY_ = y;
    engine_.queueTouch(TouchPhase::Began, x, y, 1);
    pending_ = Pending::TapEnd;
    return true;
}

// Follows a dotted path through objects by key and arrays by index, as in "screen.play.x" or
// "texts.0.text". Returns null if a part is missing, which differs from a pointer to a JSON null.
// The pointer leads into dump and is good only as long as dump is. A key that itself contains a
// dot cannot be reached.
const json* Automation::lookUp(const json& dump, const std::string& path) {
    const json* cur = &dump;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            char* end = nullptr;
            long i = std::strtol(part.c_str(), &end, 10);
            // The entire part must be a number within the array, so "1x", "-1" and an empty part
            // are refused.
            if (part.empty() || *end || i < 0 || static_cast<size_t>(i) >= cur->size()) return nullptr;
            cur = &(*cur)[static_cast<size_t>(i)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

namespace {
// Lists a parent before its children and siblings in their order; screenObjects relies on this to
// decide which of several objects with one name counts.
void collectNamed(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
    if (!o.name.empty()) out.push_back(&o);
    if (o.kind() == DisplayObject::Kind::Group)
        for (auto& c : static_cast<const Group&>(o).children()) collectNamed(*c, out);
}

double rounded(float v) { return std::round(v * 100) / 100; }

// The object's own bounds on the screen, in content points: x0, y0, x1, y1.
json contentBounds(const DisplayObject& o) {
    // Gives a JSON null when the object has no bounds of its own.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!o.localBounds(x0, y0, x1, y1)) return nullptr;
    float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    bool first = true;
    // All four corners are transformed, since a rotation can make any of them the outermost. A
    // square from -1 to 1 turned by 45 degrees about its centre gives about -1.41 to 1.41 on both
    // axes.
    for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) {
        Vec2 c = o.localToContent(p);
        if (first || c.x < cx0) cx0 = c.x;
        if (first || c.y < cy0) cy0 = c.y;
        if (first || c.x > cx1) cx1 = c.x;
        if (first || c.y > cy1) cy1 = c.y;
        first = false;
    }
    return json::array({rounded(cx0), rounded(cy0), rounded(cx1), rounded(cy1)});
}

json colour(const Color& c) {
    // Turns 0 to 1 into 0 to 255 with rounding, so 0.5 becomes 128.
    return json::array({std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)});
}

// Shared by the "screen" and "texts" sections, so a text reads the same in both.
void describeText(const Text& t, json& j) {
    j["text"] = t.text();
    j["font"] = t.fontName();
    j["size"] = t.fontSize();
    j["color"] = colour(t.color);
    j["bounds"] = contentBounds(t);
}

json describe(const DisplayObject& o) {
    json j;
    Vec2 c = o.contentCentre();
    j["x"] = rounded(c.x);
    j["y"] = rounded(c.y);
    j["visible"] = o.effectivelyVisible();
    if (o.kind() == DisplayObject::Kind::Text) describeText(static_cast<const Text&>(o), j);
    if (o.kind() == DisplayObject::Kind::Sprite) j["frame"] = static_cast<const Sprite&>(o).frame();
    return j;
}

void collectVisibleTexts(const DisplayObject& o, json& out) {
    // Returning here leaves out everything below a hidden group as well, so children need no check
    // of their ancestors' visibility.
    if (!o.isVisible) return;
    if (o.kind() == DisplayObject::Kind::Text) {
        const auto& t = static_cast<const Text&>(o);
        if (t.text().empty() || o.effectiveAlpha() <= 0) return;
        json j;
        if (!o.name.empty()) j["name"] = o.name;
        describeText(t, j);
        out.push_back(std::move(j));
    }
    if (o.kind() == DisplayObject::Kind::Group)
        for (auto& c : static_cast<const Group&>(o).children()) collectVisibleTexts(*c, out);
}
}  // namespace

// Describes objects by name; a null set means all of them. Where several share a name, the first
// eligible one in tree order wins, but a registered tap target of that name replaces it.
json Automation::screenObjects(const std::set<std::string>* only) {
    json screen = json::object();
    std::vector<const DisplayObject*> named;
    collectNamed(engine_.stage(), named);
    for (auto* o : named)
        if (!only || only->count(o->name))
            if (o->effectivelyVisible() || o->isHitTestable)
                if (!screen.contains(o->name)) screen[o->name] = describe(*o);
    for (auto& [name, wp] : engine_.tapTargets())
        if (!only || only->count(name))
            if (auto p = wp.lock()) screen[name] = describe(*p);
    return screen;
}

namespace {
// Counts the object itself too, so an empty stage gives 1.
size_t treeSize(const DisplayObject& o) {
    size_t n = 1;
    if (o.kind() == DisplayObject::Kind::Group)
        for (auto& c : static_cast<const Group&>(o).children()) n += treeSize(*c);
    return n;
}
}  // namespace

// Numbers of things that are alive now. Comparing them at two like moments of a game shows what
// piles up.
json Automation::liveCounts() {
    size_t emitters = 0;
    for (const auto& e : engine_.particles().emitters()) emitters += e.running ? 1 : 0;
    return {{"tweens", engine_.tweens().count()},
            {"timers", engine_.timers().count()},
            {"frameListeners", engine_.frameListenerCount()},
            {"displayObjects", treeSize(engine_.stage())},
            {"sceneSprites", engine_.scenes().liveSpriteCount()},
            {"contactListeners", engine_.physics().contactListenerCount()},
            {"runningEmitters", emitters},
            {"particles", engine_.particles().aliveCount()}};
}

json Automation::dump() { return dumpOf(nullptr); }

namespace {
// The sections dumpOf fills without the game's help. A section added there belongs here as well,
// or asking for it alone would run the providers for nothing.
const std::set<std::string> kEngineSections = {"timeMs", "frame", "screen", "texts", "console", "platformCalls",
                                               "audio", "lastKeyHandled", "network", "live", "frameTimes",
                                               "contentArea"};
}  // namespace

// Works out which parts of a dump a set of paths needs; the values are ignored. For "menu.level"
// and "screen.play.x" it gives the fields menu, screen and both full paths, the screen name play,
// and a need for providers because menu is not an engine section.
Automation::Sections Automation::sectionsOf(const json& condition) {
    Sections s;
    for (auto& [path, value] : condition.items()) {
        auto dot = path.find('.');
        std::string top = path.substr(0, dot);
        s.fields.insert(top);
        if (dot == std::string::npos) s.wholeFields.insert(top);
        if (!kEngineSections.count(top)) s.needsProviders = true;
        if (top == "screen") {
            // Takes the part between the first and second dot: in "screen.play.x" the dots are at
            // 6 and 11, so 11 - 6 - 1 = 4 characters, "play". Without a second dot the length
            // becomes huge and substr stops at the end.
            if (dot == std::string::npos) s.wholeScreen = true;
            else s.screenNames.insert(path.substr(dot + 1, path.find('.', dot + 1) - dot - 1));
        }
    }
    // The game is told the dotted paths too, so it can build a nested field
    // alone; a field the condition names whole is built whole.
    for (auto& [path, value] : condition.items()) {
        // This needs a second pass because wholeFields must be complete first: with both
        // "menu.level" and "menu" named, just "menu" is passed on, whatever their order.
        auto dot = path.find('.');
        if (dot != std::string::npos && !s.wholeFields.count(path.substr(0, dot))) s.fields.insert(path);
    }
    return s;
}

// Builds the dump; null means every section. The filter spares costly parts, but a section other
// than "screen" is built whole even if one field of it is named.
json Automation::dumpOf(const Sections* only) {
    auto wanted = [only](const char* section) { return !only || only->fields.count(section); };
    json d = json::object();
    if (wanted("timeMs")) d["timeMs"] = engine_.nowMs();
    if (wanted("frame")) d["frame"] = engine_.frameNumber();
    if (wanted("screen")) d["screen"] = screenObjects(only && !only->wholeScreen ? &only->screenNames : nullptr);
    if (wanted("texts")) {
        json texts = json::array();
        collectVisibleTexts(engine_.stage(), texts);
        d["texts"] = std::move(texts);
    }
    if (wanted("console")) d["console"] = engine_.console().lines();
    if (wanted("platformCalls")) {
        json calls = json::array();
        for (auto& c : engine_.platform().calls()) calls.push_back({{"what", c.what}, {"arg", c.arg}});
        d["platformCalls"] = {{"calls", calls}, {"exitRequested", engine_.platform().exitRequested()}};
    }
    if (wanted("audio")) {
        json played = json::array();
        for (auto& p : engine_.audio().played())
            played.push_back({{"atMs", p.atMs}, {"file", p.file}, {"channel", p.channel}, {"loop", p.loop}});
        json channels = json::object();
        for (int c = 1; c <= Audio::kChannels; ++c) {
            // isPlaying is false for a paused channel, so both tests are needed to tell an idle
            // one.
            if (!engine_.audio().isPlaying(c) && !engine_.audio().isPaused(c)) continue;
            std::string f = engine_.audio().soundFile(engine_.audio().channelSound(c));
            auto slash = f.find_last_of('/');
            channels[std::to_string(c)] = {{"file", slash == std::string::npos ? f : f.substr(slash + 1)},
                                           {"playing", engine_.audio().isPlaying(c)},
                                           {"paused", engine_.audio().isPaused(c)}};
        }
        d["audio"] = {{"played", played}, {"channels", channels}, {"reserved", engine_.audio().reservedChannels()}};
    }
    if (wanted("lastKeyHandled")) d["lastKeyHandled"] = engine_.lastKeyHandled();
    if (wanted("network")) d["network"] = engine_.network().toJson();
    if (wanted("live")) d["live"] = liveCounts();
    if (wanted("frameTimes"))
        d["frameTimes"] = {{"longestWallMs", engine_.longestFrameWallMs()},
                           {"longestAtFrame", engine_.longestFrameAt()}};
    if (wanted("contentArea")) {
        const ContentArea& a = engine_.contentArea();
        d["contentArea"] = {{"scale", a.scale}, {"originX", a.originX}, {"originY", a.originY},
                            {"pixelW", a.pixelW}, {"pixelH", a.pixelH}, {"screenX", a.screenX},
                            {"screenY", a.screenY}, {"outputW", a.outputW}, {"outputH", a.outputH}};
    }
    // The game's fields are built only when the condition names one of them.
    if (only && !only->needsProviders) return d;
    // Providers run in the order they were added and write into the same object, so the last one
    // to write a field decides its value. conditionOf searches the readers backwards to match
    // this.
    for (auto& p : providers_) p(d, only ? &only->fields : nullptr);
    return d;
}

}  // namespace eng
