// Automation: the game drives itself from a script of steps, for tests, replays,
// level checks and bug reports. Only waits move time; every other step runs at
// the moment it is reached. A failing step stops the run with a message.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

class Automation {
public:
    explicit Automation(Engine& engine);

    // A dump step whose file is "-" writes the dump as one line to the
    // standard output, after this marker (at the start of a line).
    static constexpr const char* kDumpToOutput = "-";
    static constexpr const char* kDumpLineMarker = "@dump ";

    // A custom step: gets the step object and answers whether it is done, must
    // be tried again next frame (the game is not ready for it yet), or failed.
    struct StepResult {
        enum class Status { Done, Again, Failed } status = Status::Done;
        std::string error;
        static StepResult done() { return {}; }
        static StepResult again() { return {Status::Again, ""}; }
        static StepResult failed(std::string why) { return {Status::Failed, std::move(why)}; }
    };
    using StepHandler = std::function<StepResult(const nlohmann::json& step)>;
    void addStep(const std::string& name, StepHandler fn);
    // Adds fields to every dump. With a set of names, only the top-level fields
    // it names are wanted (a waitUntil's condition); without, all of them. The
    // set also holds the condition's dotted paths ("menu.levelSolved") unless
    // it names their top-level field bare, so a provider may build just those
    // parts of a nested field.
    using DumpProvider = std::function<void(nlohmann::json& dump, const std::set<std::string>* only)>;
    // A waitUntil reads its fields every frame it waits. A provider may come
    // with readers: given a dotted path of a field it writes, a function that
    // answers the value the dump would hold there, now, or an empty function
    // when it has none for that path (or the dump would hold nothing there).
    // When every provider has readers and every field of a condition has one
    // (the provider's, else the engine's for "timeMs", "frame" and
    // "lastKeyHandled", which no provider may write), the condition is read
    // through them alone; otherwise the dump's named parts are built.
    using FieldReader = std::function<nlohmann::json()>;
    using FieldReaders = std::function<FieldReader(const std::string& path)>;
    void addDumpProvider(DumpProvider fn, FieldReaders readers = {});
    // The point the "rotate" finger circles, and its distance from it.
    void setRotatePivot(float x, float y, float radius);

    // Loads a script: a JSON array of step objects. False with a message when
    // the text is not such an array, is larger than kMaxScriptBytes or nests
    // deeper than kMaxJsonDepth; the steps themselves are checked as they run.
    bool load(const std::string& text, std::string& error);
    // Adds the steps of `text` (checked as load checks it) after those loaded,
    // where the run goes on: a script played to its end and then extended runs
    // on as the whole script would have (steps are numbered on from the first
    // part). Call it once advance() has answered false without a failure or a quit.
    bool append(const std::string& text, std::string& error);
    static constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;
    // Runs the loaded script to its end, frame by frame. Returns the exit status:
    // 0 when the script finished, 1 when a step failed (message in error()).
    int run();
    // Runs the steps that are due now; false once the script is over.
    bool advance();
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

    // The whole state as one JSON object.
    // What is alive in the engine: tweens, timers, frame listeners, display
    // objects (the stage tree), running emitters and particles. A long session
    // keeps these flat; the dump has them as "live".
    nlohmann::json liveCounts();
    nlohmann::json dump();
    // Looks a dotted path ("menu.levelSolved", "worlds.0.highestLevel") up in a dump.
    static const nlohmann::json* lookUp(const nlohmann::json& dump, const std::string& path);

private:
    enum class Pending { None, Wait, WaitUntil, TapEnd, Rotate, RotateEnd, PressEnd, Custom };
    bool runStep(const nlohmann::json& step);
    static bool parseScript(const std::string& text, nlohmann::json& steps, std::string& error);
    bool writeDump(const nlohmann::json& step, const nlohmann::json& arg);
    bool fail(const std::string& why);
    bool tapObject(const std::string& name);
    bool tapPoint(float x, float y);
    // The parts of the dump a waitUntil condition names: its top-level fields,
    // and under "screen" the objects.
    struct Sections {
        std::set<std::string> fields;       // top-level names, and the dotted paths under them
        std::set<std::string> wholeFields;  // top-level names the condition names bare
        std::set<std::string> screenNames;
        bool wholeScreen = false;
        bool needsProviders = false;
    };
    static Sections sectionsOf(const nlohmann::json& condition);
    // FIELD: VALUE pairs that all must hold (a waitUntil's or a stopWhen's),
    // read through the providers' readers when every field has one, else from
    // the dump's named parts.
    struct Condition {
        nlohmann::json fields;
        Sections sections;
        std::vector<std::pair<FieldReader, nlohmann::json>> readers;  // with the value each must have
        bool readable = false;
    };
    Condition conditionOf(const nlohmann::json& fields);
    // Does the condition hold now? `d` gets the dump it was read from, when
    // one was built.
    bool holds(const Condition& c, nlohmann::json* d = nullptr);
    // Does any stopWhen condition hold now?
    bool stopHolds();
    nlohmann::json dumpOf(const Sections* only);
    nlohmann::json screenObjects(const std::set<std::string>* only = nullptr);

    Engine& engine_;
    std::map<std::string, StepHandler> custom_;
    std::vector<DumpProvider> providers_;
    std::vector<FieldReaders> readers_;  // one per provider (empty: it has none)
    nlohmann::json steps_ = nlohmann::json::array();
    size_t next_ = 0;
    bool failed_ = false, quit_ = false;
    std::string error_;
    Pending pending_ = Pending::None;
    double waitUntil_ = 0;
    Condition waitFor_;                  // the running waitUntil's
    std::vector<Condition> stopWhen_;    // once one holds, the script ends before it plays on
    double timeoutAt_ = 0;
    float tapX_ = 0, tapY_ = 0;
    float pivotX_ = 160, pivotY_ = 192, radius_ = 110;
    double rotateStart_ = 0, rotateMs_ = 0, rotateDeg_ = 0;
    std::string pressKey_;
    double pressUntil_ = 0;
    size_t stepNo_ = 0;  // 1-based number of the step that is running
    nlohmann::json customStep_;
    std::string customName_;
    double customTimeoutAt_ = 0;
    double customTimeoutMs_ = 0;
};

}  // namespace eng
