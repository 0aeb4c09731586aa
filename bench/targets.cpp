// The target table: every figure the game's speed is held to, measured side by
// side in one run and printed beside its target. Figures are medians.
#include <box2d/box2d.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "bench/bench_support.hpp"
#include "engine/automation.hpp"
#include "engine/render.hpp"

namespace benchsupport {

namespace {

namespace fs = std::filesystem;

// A world of its own holding the same bodies and shapes as the game's, with no
// listener of any kind: Box2D's bare step of the same world.
class BareWorld {
public:
    // Box2D puts every new body and fixture at the head of its list, so the copy's lists run in
    // the opposite order to the source's. Pairs in driven_ therefore have to be noted here, while
    // both bodies are at hand.
    explicit BareWorld(const b2World& src) : world_(src.GetGravity()) {
        world_.SetAllowSleeping(src.GetAllowSleeping());
        for (const b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.allowSleep = b->IsSleepingAllowed();
            d.awake = b->IsAwake();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.enabled = b->IsEnabled();
            d.gravityScale = b->GetGravityScale();
            b2Body* copy = world_.CreateBody(&d);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                // The shape is only borrowed from the game's fixture: CreateFixture clones it, so
                // the copy owns its own geometry.
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
            // Only kinematic bodies are tied to their source. Dynamic ones are moved by the copy's
            // own solver from the state they had here.
            if (d.type == b2_kinematicBody) driven_.push_back({b, copy});
            ++bodies_;
        }
    }
    // The game turns gravity and drives its kinematic bodies along paths; the
    // copy follows (not timed).
    void follow(const b2World& src) {
        // Gravity is set before each step, because a turn of the level would otherwise leave the
        // copy falling in the old direction.
        world_.SetGravity(src.GetGravity());
        for (auto& [from, to] : driven_) {
            // SetTransform moves the broad-phase proxy of every fixture, so it is kept for bodies
            // that are really out of place. A body that its velocity alone brought to the same
            // spot is left untouched.
            if (from->GetPosition() != to->GetPosition() || from->GetAngle() != to->GetAngle())
                to->SetTransform(from->GetPosition(), from->GetAngle());
            // The velocities are needed even after a SetTransform: the next step moves a kinematic
            // body by them, and contacts take their push from them.
            to->SetLinearVelocity(from->GetLinearVelocity());
            to->SetAngularVelocity(from->GetAngularVelocity());
        }
    }
    // Step length and iteration counts come from eng::Physics, so a change there reaches this side
    // of the comparison too.
    void step() {
        world_.Step(eng::Physics::kStepSeconds, eng::Physics::kVelocityIterations, eng::Physics::kPositionIterations);
    }
    int bodies() const { return bodies_; }

private:
    b2World world_;
    // The first pointer of a pair belongs to the game's world, the second to world_. The source
    // bodies must still exist at every follow().
    std::vector<std::pair<const b2Body*, b2Body*>> driven_;
    int bodies_ = 0;
};

// `met` only picks the last word; the caller does the comparison. Rows printed for reference pass
// true. The column widths must agree with the heading in printTargets.
void row(const char* what, const std::string& figure, const std::string& target, bool met) {
    std::printf("  %-58s %-22s %-16s %s\n", what, figure.c_str(), target.c_str(), met ? "met" : "NOT MET");
}

std::string fmt(const char* f, double v) {
    char b[64];
    // snprintf cuts a result longer than 63 characters instead of writing past the buffer.
    std::snprintf(b, sizeof b, f, v);
    return b;
}

// Turning play, frame by frame: the game's whole frame, then the bare copy's
// step, in the same run.
void frameRatio() {
    Playing p;
    eng::Engine& e = *p.s->engine;
    const b2World& src = *e.physics().box2dWorld();
    BareWorld bare(src);
    TurningFinger finger;
    finger.begin(e);
    e.step();
    std::vector<double> game, box2d, allocs;
    const int kFrames = 600;
    float startRotation = p.s->app->level.levelMainLayer ? p.s->app->level.levelMainLayer->rotation : 0;
    // Setting the variable is enough, whatever its value. Frames 300 to 309 are then traced, ten
    // frames well after the start of play.
    const bool trace = std::getenv("HALT_BENCH_TRACE_ALLOCATIONS") != nullptr;
    // Only frames in play are counted: a death would start the level anew,
    // with bodies the bare copy does not have.
    int played = 0;
    for (int i = 0; i < kFrames && p.inPlay(); ++i, ++played) {
        finger.rock(e);
        const bool traced = trace && i >= 300 && i < 310;
        if (traced) traceAllocations(true);
        // The allocation counter is read outside the two clock readings, so reading it is not
        // timed. The vectors grow only after a1, so their own allocations do not count against the
        // game.
        uint64_t a0 = allocationCount();
        double t0 = nowMs();
        e.step();
        double t1 = nowMs();
        uint64_t a1 = allocationCount();
        if (traced) traceAllocations(false);
        // Following the game happens between t1 and t2 and so falls into neither figure.
        bare.follow(src);
        double t2 = nowMs();
        bare.step();
        double t3 = nowMs();
        game.push_back(t1 - t0);
        box2d.push_back(t3 - t2);
        allocs.push_back(static_cast<double>(a1 - a0));
    }
    const bool playedThrough = played == kFrames;
    if (trace) printAllocationTraces();
    float turned = p.s->app->level.levelMainLayer ? p.s->app->level.levelMainLayer->rotation - startRotation : 0;
    // The same world left alone (no finger): the idle frame, for comparison.
    std::vector<double> idleGame, idleBox2d;
    // The finger is lifted and one untimed step lets the engine take the touch in before idle
    // frames are measured.
    e.queueTouch(eng::TouchPhase::Ended, finger.cx, finger.cy, 1);
    e.step();
    for (int i = 0; i < 120; ++i) {
        double t0 = nowMs();
        e.step();
        double t1 = nowMs();
        bare.follow(src);
        double t2 = nowMs();
        bare.step();
        idleBox2d.push_back(nowMs() - t2);
        idleGame.push_back(t1 - t0);
    }
    // The ratio is taken between the two medians, not frame by frame. With medians of 0.250 ms and
    // 0.200 ms the row reads "1.25 (0.250/0.200 ms)" and is met, since 1.25 <= 1.3.
    double g = median(game), b = median(box2d);
    std::printf("  level %s: %d bodies, %d frames of turning play (layer at %.0f degrees, %s)\n",
                p.file.c_str(), bare.bodies(), played, turned,
                playedThrough ? "in play throughout" : "play ended early");
    row("game frame / bare Box2D step, turning play", fmt("%.2f", g / b) + fmt(" (%.3f", g) + fmt("/%.3f ms)", b),
        "<= 1.3", g / b <= 1.3);
    row("game frame / bare Box2D step, idle play",
        fmt("%.2f", median(idleGame) / median(idleBox2d)) + fmt(" (%.3f", median(idleGame)) +
            fmt("/%.3f ms)", median(idleBox2d)),
        "(for reference)", true);
    row("heap allocations per game frame, turning play", fmt("%.0f", median(allocs)), "0", median(allocs) == 0);
}

void loads() {
    BootedGame g;
    std::string file = heaviestLevelFile();
    double t0 = nowMs();
    // Each load is paired with its removal inside one timing, so the next round again starts with
    // no level loaded.
    halt::loadLevel(*g.s->app, file);
    halt::removeLevel(*g.s->app);
    double first = nowMs() - t0;
    std::vector<double> warm;
    // The first round was timed apart and is not among these. An odd number of rounds has a true
    // middle value.
    for (int i = 0; i < 31; ++i) {
        t0 = nowMs();
        halt::loadLevel(*g.s->app, file);
        halt::removeLevel(*g.s->app);
        warm.push_back(nowMs() - t0);
    }
    row("level load + teardown, first", fmt("%.2f ms", first), "<= 2 ms", first <= 2);
    row("level load + teardown, warm", fmt("%.2f ms", median(warm)), "<= 1 ms", median(warm) <= 1);
}

void screenshots() {
    Playing p;
    fs::path shot = p.game.docs / "shot.png";
    double t0 = nowMs();
    p.s->engine->screenshot(shot.string());
    double first = nowMs() - t0;
    std::vector<double> later;
    for (int i = 0; i < 9; ++i) {
        // The step lies outside the timing and gives each picture a new frame to draw.
        p.s->engine->step();
        t0 = nowMs();
        p.s->engine->screenshot(shot.string());
        later.push_back(nowMs() - t0);
    }
    // The same picture drawn in a single pass (the way before bands), the
    // same PNG writer.
    const eng::ContentArea& a = p.s->engine->contentArea();
    eng::SoftwareCanvas single(a.pixelW, a.pixelH, 1);
    std::vector<double> onePass;
    // Ten rounds less the first leave nine samples, as many as `later` has.
    for (int i = 0; i < 10; ++i) {
        t0 = nowMs();
        single.draw(p.s->engine->stage(), a);
        single.save(shot.string(), nullptr);
        if (i > 0) onePass.push_back(nowMs() - t0);  // the first makes the textures
    }
    row("headless screenshot (draw + PNG), first", fmt("%.1f ms", first), "(for reference)", true);
    row("headless screenshot (draw + PNG), following", fmt("%.1f ms", median(later)) + fmt(eng::drawingBands() == 1 ? " (%d band)" : " (%d bands)", eng::drawingBands()),
        "<= 50 ms", median(later) <= 50);
    row("headless screenshot in one pass, following", fmt("%.1f ms", median(onePass)), "(for reference)", true);
}

// A stored solution's waitUntil on a game field, evaluated every frame of idle
// play until its timeout; the frames timed apart from the evaluation.
void waitUntilCost() {
    Playing p;
    eng::Engine& e = *p.s->engine;
    halt::App* app = p.s->app.get();
    eng::Automation a(e);
    app->addDumpTo(a);
    std::string err;
    // Nobody touches the game here, so the level stays unsolved and the condition is evaluated
    // again in each frame.
    a.load(R"([{"waitUntil": {"menu.levelSolved": true}, "timeout": 3000}])", err);
    double evalMs = 0, frameMs = 0;
    int frames = 0;
    for (;;) {
        double t0 = nowMs();
        // The last call, which returns false, is still added to evalMs although no frame follows
        // it. With 2 ms of evaluation and 40 ms of frames the row shows 5.0 %.
        bool more = a.advance();
        double t1 = nowMs();
        evalMs += t1 - t0;
        if (!more) break;
        e.step();
        frameMs += nowMs() - t1;
        ++frames;
    }
    row("waitUntil evaluation / the frames it waits for", fmt("%.1f %%", 100 * evalMs / frameMs) +
        fmt(" (%.0f frames)", frames), "<= 10 %", evalMs <= 0.1 * frameMs);
}

// The halt program in a window, on the display the benchmark was started
// under: menus, then turning play on the heaviest level. CPU of the whole
// process and frames between two dumps of each phase.
double cpuMs(pid_t pid) {
    // Reads the CPU time of all the process's threads, user and system, from its stat line. At 100
    // ticks a second, 30 user and 20 system ticks give 500 ms. A file that cannot be read yields
    // no ')' and so 0.
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    // The second field is the program's name in brackets and may itself hold spaces or brackets.
    // Searching for the last ')' and skipping two characters lands on field 3 for certain.
    auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // Counting starts at 3 so that i equals the field number in the proc manual: 14 is user time,
    // 15 system time.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void windowRun() {
    if (!std::getenv("DISPLAY")) {
        std::printf("  window figures: skipped (no DISPLAY; run under xvfb-run)\n");
        return;
    }
    // The halt program is expected in the same folder as the benchmark's own executable.
    fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
    // The process id in the name keeps two benchmark runs from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("halt-bench-window-" + std::to_string(getpid()));
    fs::create_directories(dir / "docs");
    std::string file = heaviestLevelFile();
    // Takes the three digits before a five-character ending: a name that ends in "012.json" gives
    // 12. Names of another form would make stoi throw or give a wrong level.
    int number = std::stoi(file.substr(file.size() - 8, 3));
    auto d = [&](const char* n) { return (dir / n).string(); };
    // json::array keeps the outer list an array. Inner braces made only of pairs that begin with a
    // string become objects, while {1, number} becomes an array.
    nlohmann::json script = nlohmann::json::array({
        {{"waitUntil", {{"bootStage", 6}}}, {"timeout", 30000}},
        {{"wait", 2000}},
        {{"dump", d("m0.json")}},
        {{"wait", 5000}},
        {{"dump", d("m1.json")}},
        {{"startLevel", {1, number}}},
        {{"waitUntil", {{"userIsViewing", "GAME_SCREEN"}}}, {"timeout", 20000}},
        {{"wait", 1500}},
        {{"dump", d("p0.json")}},
        {{"rotate", 720}, {"ms", 5000}},
        {{"dump", d("p1.json")}},
        {{"quit", true}},
    });
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the child starts.
    std::ofstream(d("script.json")) << script.dump();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string halt = (self / "halt").string(), docs = d("docs"), scr = d("script.json");
        // The cast is needed because a variadic call must end with a null of pointer type.
        execl(halt.c_str(), halt.c_str(), "--resources", HALT_SOURCE_RESOURCES, "--documents", docs.c_str(),
              "--service", "signed-out", "--network", "off", "--script", scr.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the copied stdio buffers unflushed, so rows
        // the parent has not yet written out do not appear twice.
        _exit(127);
    }
    std::map<std::string, double> cpuAt;
    int status = 0;
    rusage ru{};
    for (;;) {
        // CPU time is sampled once per dump, when its file is first seen, about half a millisecond
        // late at most in a normal run. This comes before wait4, because a reaped child has no
        // /proc entry left to read.
        for (const char* n : {"m0.json", "m1.json", "p0.json", "p1.json"})
            if (!cpuAt.count(n) && fs::exists(d(n))) cpuAt[n] = cpuMs(pid);
        // WNOHANG keeps the loop polling for dumps while the child runs. On its exit the same call
        // fills in ru.
        pid_t w = wait4(pid, &status, WNOHANG, &ru);
        if (w == pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    auto readDump = [&](const char* n) {
        std::ifstream f(d(n));
        // With exceptions switched off, a missing or half-written dump parses to a discarded
        // value, which phase() tests for.
        return nlohmann::json::parse(f, nullptr, false);
    };
    // Only differences between two dumps are used, so start-up costs drop out. 300 frames in 5000
    // ms with 1500 ms of CPU give 60.0 fps and 5.0 ms per frame.
    auto phase = [&](const char* label, const char* a, const char* b) {
        nlohmann::json ja = readDump(a), jb = readDump(b);
        // A failed start shows up here as exit status 127; a child ended by a signal is shown as
        // -1.
        if (ja.is_discarded() || jb.is_discarded() || !cpuAt.count(a) || !cpuAt.count(b)) {
            std::printf("  window, %s: the scripted run did not get this far (exit status %d)\n", label,
                        WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return;
        }
        double frames = jb["frame"].get<double>() - ja["frame"].get<double>();
        double ms = jb["timeMs"].get<double>() - ja["timeMs"].get<double>();
        double cpu = (cpuAt[b] - cpuAt[a]) / frames;
        double fps = frames * 1000.0 / ms;
        row((std::string("window whole-process CPU per frame, ") + label).c_str(), fmt("%.1f ms", cpu), "<= 12 ms",
            cpu <= 12);
        row((std::string("window frame rate, ") + label).c_str(),
            fmt("%.1f fps", fps) + fmt(" (%.0f frames)", frames), ">= 59.5 fps", fps >= 59.5);
    };
    phase("menus", "m0.json", "m1.json");
    phase("turning play", "p0.json", "p1.json");
    // Linux gives ru_maxrss in KiB. It is the peak of the child's whole run, not of one phase.
    double peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    row("window peak memory (resident)", fmt("%.0f MB", peakMb), "<= 120 MB", peakMb <= 120);
    // The folder can go only now, since both phases read their dumps from it.
    fs::remove_all(dir);
}

}  // namespace

// Each measurement sets up what it needs and drops it on return, so none starts from the state
// another left behind.
void printTargets() {
    std::printf("Target figures (medians; one run; CPU %u logical cores seen)\n",
                std::thread::hardware_concurrency());
    std::printf("  %-58s %-22s %-16s %s\n", "measure", "figure", "target", "");
    frameRatio();
    loads();
    screenshots();
    waitUntilCost();
    windowRun();
    std::fflush(stdout);
}

}  // namespace benchsupport
