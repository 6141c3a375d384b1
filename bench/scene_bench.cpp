// scene_bench: replays the client's real scenes through the scripted driver (login, games list, each game under
// a scripted bot) and prints, per scene, p50/p99 of the world step, of the UI layout + draw-list build, of both, and
// the heap allocations per frame; then the start-up time to the first login frame and three stress cases (wrapped
// text, list building, a deep chain of objects). Headless by default; --window runs in a window, where "draw" is the
// main thread's drawing (draw list, rasterising and upload, the present call) with vertical sync off, and the
// frame cap's waits fall outside every frame measured.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/client_start.h"
#include "app/object_path.h"
#include "app/scene_registry.h"
#include "app/script_driver.h"
#include "base/client_settings.h"
#include "bench/alloc_counter.h"
#include "engine/app/application.h"
#include "engine/core/arrivals.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/shape_renderer.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_service.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Sample {
    int label;
    double stepUs, drawUs;
    size_t stepAllocs, drawAllocs;
    bool presented;
    bool arrival; // input, a server answer or a window opened or closed in this frame: a turn boundary
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0.;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

// --first-frames N: the wall-clock trace of the first N frames from the start: each frame's own work (its step,
// drawing included) and the time from its start to the next frame's start, which also holds whatever the
// application ran after the step (work deferred past the first screen) and the frame cap's wait.
class FirstFrames {
public:
    explicit FirstFrames(size_t count) : _count(count) { _frames.reserve(count + 1); }
    void Begin() {
        if (_frames.size() <= _count)
            _frames.push_back({Clock::now(), {}, false});
    }
    void End(bool presented) {
        if (!_frames.empty() && _frames.size() <= _count) {
            _frames.back().end = Clock::now();
            _frames.back().presented = presented;
        }
    }
    void Print(Clock::time_point started) const {
        if (_count == 0)
            return;
        std::printf("First %zu frames (ms): start, work, start to next start, shown\n", _count);
        double slowest = 0.;
        size_t slowestAt = 0;
        for (size_t i = 0; i < _count && i + 1 < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            const double interval = Micros(_frames[i + 1].start - f.start) / 1000.;
            if (interval > slowest) {
                slowest = interval;
                slowestAt = i;
            }
            std::printf("  %2zu %8.1f %7.1f %7.1f %s\n", i, Micros(f.start - started) / 1000.,
                        Micros(f.end - f.start) / 1000., interval, f.presented ? "shown" : "-");
        }
        std::printf("slowest of the first %zu frames: frame %zu, %.1f ms start to next start\n", _count, slowestAt,
                    slowest);
    }

private:
    struct Frame {
        Clock::time_point start, end;
        bool presented;
    };
    size_t _count;
    std::vector<Frame> _frames;
};

// Times each frame of the application: its step, then (headless, where nothing else builds it) the UI layout and
// the draw list a window would show; in a window, the drawing inside the step is timed apart. Labels each frame with
// the scene it showed ("login" while the login window is up). The first frames after a change of scene are loading, not
// steady, and are left out.
class ScenesProbe : public engine::Application::FrameProbe {
public:
    ScenesProbe(engine::Application& app, Clock::time_point started)
        : _app(app), _started(started), _login(*app::ParsePath("LoginWindow")) {
        _samples.reserve(1 << 18);
        _labels.reserve(64);
    }
    void BeforeStep() override {
        if (_firstFrames)
            _firstFrames->Begin();
        if (_traceSites && _settle == 0 && _lastLabel >= 0)
            bench::TraceAllocationSites(true, _lastLabel);
        _arrivals0 = engine::Arrivals::Count();
        _allocs0 = bench::AllocationCount();
        _t0 = Clock::now();
    }
    void BeforeDraw() override {
        _tDraw0 = Clock::now();
        _drawAllocs0 = bench::AllocationCount();
    }
    void AfterDraw(bool presented) override {
        _tDraw1 = Clock::now();
        _drawAllocs1 = bench::AllocationCount();
        _presented = presented;
    }
    void AfterStep() override {
        const auto t1 = Clock::now();
        const size_t allocs1 = bench::AllocationCount();
        if (_firstFrames)
            _firstFrames->End(_app.Headless() || _presented);
        if (!_app.Headless()) {
            const size_t drawAllocs = _drawAllocs1 - _drawAllocs0;
            Record(Micros(_tDraw0 - _t0) + Micros(t1 - _tDraw1), Micros(_tDraw1 - _tDraw0),
                   allocs1 - _allocs0 - drawAllocs, drawAllocs, _presented);
            return;
        }
        engine::RenderService::Of(_app.GetWorld()).BuildDrawList(_list); // includes the UI layout pass
        Record(Micros(t1 - _t0), Micros(Clock::now() - t1), allocs1 - _allocs0, bench::AllocationCount() - allocs1,
               true);
    }
    double FirstLoginMs() const { return _firstLoginMs; }
    void Print(bool window) const;
    /// Tallies the call stacks of the allocations in steady frames, tagged with the scene's label.
    void TraceSites() { _traceSites = true; }
    void TraceFirstFrames(FirstFrames* frames) { _firstFrames = frames; }
    void PrintSites(size_t top) const {
        for (size_t l = 0; l < _labels.size(); ++l)
            std::fprintf(stderr, "tag %zu: %s\n", l, _labels[l].c_str());
        bench::PrintAllocationSites(stderr, top);
    }

private:
    static constexpr int kSettleFrames = 30;
    void Record(double stepUs, double drawUs, size_t stepAllocs, size_t drawAllocs, bool presented) {
        bench::TraceAllocationSites(false);
        const int label = Label(presented);
        if (label != _lastLabel) {
            _lastLabel = label;
            _settle = kSettleFrames;
        }
        if (_settle > 0) {
            --_settle;
            bench::CommitAllocationSites(false);
            return;
        }
        const bool arrival = engine::Arrivals::Count() != _arrivals0;
        bench::CommitAllocationSites(!arrival);
        _samples.push_back({label, stepUs, drawUs, stepAllocs, drawAllocs, presented, arrival});
    }
    // The first login frame is the first one shown with the login window (headless, every frame counts as shown).
    int Label(bool presented) {
        engine::World& world = _app.GetWorld();
        const std::string& scene = world.Scenes().GetActiveScene().Name();
        const bool login = app::FindActive(world, _login) != nullptr;
        if (login && presented && _firstLoginMs < 0.)
            _firstLoginMs = std::chrono::duration<double, std::milli>(Clock::now() - _started).count();
        const std::string& name = login ? kLogin : scene;
        for (size_t i = 0; i < _labels.size(); ++i) {
            if (_labels[i] == name)
                return static_cast<int>(i);
        }
        _labels.push_back(name);
        return static_cast<int>(_labels.size() - 1);
    }

    inline static const std::string kLogin = "login";
    engine::Application& _app;
    Clock::time_point _started;
    app::ObjectPath _login;
    engine::DrawList _list;
    std::vector<Sample> _samples;
    std::vector<std::string> _labels;
    int _lastLabel = -1, _settle = 0;
    bool _traceSites = false;
    FirstFrames* _firstFrames = nullptr;
    size_t _allocs0 = 0, _drawAllocs0 = 0, _drawAllocs1 = 0;
    uint64_t _arrivals0 = 0;
    bool _presented = false;
    Clock::time_point _t0, _tDraw0, _tDraw1;
    double _firstLoginMs = -1.;
};

void ScenesProbe::Print(bool window) const {
    // Times over every frame; allocations over steady frames (nothing arrived), and the worst frame at a turn
    // boundary (input, a server answer, a window opened or closed) apart, where allocating is allowed. A window adds
    // the share of frames it presented (a static screen presents once, then only on a change).
    std::printf("%-16s %7s %9s %9s %9s %9s %9s %9s %8s %8s %8s %8s %8s%s\n", "scene", "frames", "step p50", "step p99",
                "draw p50", "draw p99", "frame p50", "frame p99", "alloc p50", "alloc p99", "alloc max", "arrivals",
                "arr. max", window ? "   shown" : "");
    for (size_t l = 0; l < _labels.size(); ++l) {
        std::vector<double> step, draw, total, allocs;
        size_t arrivals = 0, arrivalMax = 0, presented = 0;
        for (const Sample& s : _samples) {
            if (s.label != static_cast<int>(l))
                continue;
            step.push_back(s.stepUs);
            draw.push_back(s.drawUs);
            total.push_back(s.stepUs + s.drawUs);
            presented += s.presented ? 1 : 0;
            if (s.arrival) {
                ++arrivals;
                arrivalMax = std::max(arrivalMax, s.stepAllocs + s.drawAllocs);
            } else {
                allocs.push_back(static_cast<double>(s.stepAllocs + s.drawAllocs));
            }
        }
        if (step.empty())
            continue;
        std::printf("%-16s %7zu %7.1fus %7.1fus %7.1fus %7.1fus %7.1fus %7.1fus %8.0f %8.0f %8.0f %8zu %8zu",
                    _labels[l].c_str(), step.size(), Percentile(step, .5), Percentile(step, .99), Percentile(draw, .5),
                    Percentile(draw, .99), Percentile(total, .5), Percentile(total, .99), Percentile(allocs, .5),
                    Percentile(allocs, .99), allocs.empty() ? 0. : *std::max_element(allocs.begin(), allocs.end()),
                    arrivals, arrivalMax);
        if (window)
            std::printf(" %6.1f%%", 100. * static_cast<double>(presented) / static_cast<double>(step.size()));
        std::printf("\n");
    }
}

int RunScenes(const std::string& script, bool window, size_t sites, size_t firstFrames) {
    const Clock::time_point started = Clock::now();
    std::ifstream in(script);
    std::ostringstream transcript;
    auto loaded = app::ScriptDriver::Load(in, script, transcript, std::cerr);
    if (!loaded) {
        std::cerr << "Cannot load the script " << script << "\n";
        return 2;
    }
    engine::Random::InitState(7);
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "ba-scene-bench-prefs";
    std::filesystem::remove_all(prefs);
    engine::Prefs::Open(prefs);
    // A present that waits for vertical sync would count the wait as drawing; the frame cap paces the frames
    // instead, between the frames measured, as it does on a display without vertical sync.
    engine::Application application({.headless = !window, .size = {1280, 720}, .vsync = false});
    // The script's gyro verb steers the desktop gyroscope, as in a headless client run (and a real sensor must not
    // fight it in a window). Without a source the alien gates' view never turns to the aliens: the guns miss.
    engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::Desktop);
    ScenesProbe probe(application, started);
    if (sites > 0)
        probe.TraceSites();
    FirstFrames first(firstFrames);
    probe.TraceFirstFrames(&first);
    application.SetFrameProbe(&probe);
    app::StartClient(application, app::kFirstScene);
    // Fixed steps, so that the windowed run plays the very frames of the headless one.
    app::ScriptDriver driver(application, transcript, std::cerr, true,
                             static_cast<float>(Base::ClientSettings::Get().MaxFrameRate));
    const int code = driver.Run(*loaded);
    application.SetFrameProbe(nullptr);
    std::printf("%s scenes (%s), the first 30 frames after a change of scene left out\n",
                window ? "Windowed" : "Headless", script.c_str());
    probe.Print(window);
    std::printf("start to the first login frame: %.1f ms\n", probe.FirstLoginMs());
    first.Print(started);
    if (sites > 0)
        probe.PrintSites(sites);
    if (code != app::ScriptDriver::kOk)
        std::fprintf(stderr, "The script failed (%d):\n%s\n", code, transcript.str().c_str());
    return code;
}

// Stress cases, each in a world of its own, timed over repeated frames.
template <class F> void Repeat(const char* name, int times, F&& frame) {
    std::vector<double> us;
    size_t allocs = 0;
    for (int i = 0; i < times; ++i) {
        const size_t a0 = bench::AllocationCount();
        const auto t0 = Clock::now();
        frame(i);
        us.push_back(Micros(Clock::now() - t0));
        allocs = std::max(allocs, bench::AllocationCount() - a0);
    }
    std::printf("%-44s p50 %10.1fus  p99 %10.1fus  max allocs %zu\n", name, Percentile(us, .5), Percentile(us, .99),
                allocs);
}

void RunStress() {
    using namespace engine;
    std::printf("Stress cases\n");
    {
        // A chain of 1,000 nested objects whose root turns every frame, each with a shape to draw.
        World world;
        auto& cam = world.CreateObject("Main Camera");
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 6.f;
        SceneObject* o = &world.CreateObject("Link");
        SceneObject& root = *o;
        for (int i = 0; i < 999; ++i) {
            o = &o->CreateChild("Link");
            o->GetTransform().SetLocalPosition({0.001f, 0.001f, 0.f});
            o->AddComponent<ShapeRenderer>().size = {0.2f, 0.2f};
        }
        DrawList list;
        world.Step(1.f / 60);
        Repeat("chain of 1,000 nested objects (step)", 300, [&](int) {
            root.GetTransform().Rotate({0.f, 0.f, 1.f});
            world.Step(1.f / 60);
        });
        Repeat("chain of 1,000 nested objects (step + draw)", 300, [&](int) {
            root.GetTransform().Rotate({0.f, 0.f, 1.f});
            world.Step(1.f / 60);
            RenderService::Of(world).BuildDrawList(list);
        });
    }
    for (int rows : {1000, 10000}) {
        // A list of rows built in one go, then laid out once.
        Repeat(rows == 1000 ? "UI list of 1,000 rows (build + layout)" : "UI list of 10,000 rows (build + layout)", 3,
               [&](int) {
                   World world;
                   auto& canvas = ui::CreateCanvas(world, "Canvas");
                   auto& content = ui::CreateScrollView(canvas, "List", {600, 600}).content->GetSceneObject();
                   for (int i = 0; i < rows; ++i)
                       ui::CreateText(content, "Row", "Строка", 24.f);
                   ui::UiService::Of(world).UpdateLayout();
               });
    }
    for (size_t chars : {size_t{10000}, size_t{100000}}) {
        // A wrapped name from the server, laid out and drawn once.
        std::string name;
        while (name.size() < chars)
            name += "Имя ";
        Repeat(chars == 10000 ? "wrapped text of 10,000 chars (layout + draw)"
                              : "wrapped text of 100,000 chars (layout + draw)",
               3, [&](int) {
                   World world;
                   auto& canvas = ui::CreateCanvas(world, "Canvas");
                   ui::CreateText(canvas, "Name", name, 24.f);
                   DrawList list;
                   RenderService::Of(world).BuildDrawList(list);
               });
    }
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    bool window = false, stress = true;
    size_t sites = 0, firstFrames = 0;
    std::string script = std::string(BA_SOURCE_DIR) + "/bench/scripts/scenes.txt";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window") {
            window = true;
        } else if (a == "--no-stress") {
            stress = false;
        } else if (a == "--alloc-sites" && i + 1 < argc) {
            sites = std::stoul(argv[++i]);
        } else if (a == "--first-frames" && i + 1 < argc) {
            firstFrames = std::stoul(argv[++i]);
        } else if (a == "--help") {
            std::printf(
                "scene_bench [--window] [--no-stress] [--alloc-sites N] [--first-frames N] [SCRIPT]\n"
                "  --alloc-sites N   print to stderr the N call stacks that allocate most in steady frames\n"
                "  --first-frames N  print the wall-clock trace of the first N frames and the slowest of them\n");
            return 0;
        } else {
            script = a;
        }
    }
    const int code = RunScenes(script, window, sites, firstFrames);
    if (stress)
        RunStress();
    return code;
}
