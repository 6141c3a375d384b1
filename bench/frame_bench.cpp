// One headless frame of a scene with 1,000 objects (component updates, UI layout, draw-list building), and the
// heap allocations of a steady-state frame, counted by replacing the global allocator in this binary.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_service.h"

namespace {

using namespace engine;

// Turns its object a little every frame, like the moving parts of a game.
struct Spinner : Component {
    float speed = 90.f;
    void Update() override { Node().Rotate({0.f, 0.f, speed * GetWorld().GetTime().DeltaTime()}); }
};

// 1,000 objects: 400 in the world (shapes, sprites, meshes, labels, all turning) and 600 in the UI (a panel, a
// scrolled list of 100 rows with an icon, a label and a button, and a HUD).
void BuildScene(World& world) {
    auto& cam = world.CreateObject("Main Camera");
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 6.f;
    int objects = 1;
    for (int i = 0; i < 399; ++i, ++objects) {
        auto& o = world.CreateObject("Thing");
        o.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 20) - 10.f, static_cast<float>(i / 20) * 0.6f - 6.f, 0});
        o.AddComponent<Spinner>().speed = 30.f + static_cast<float>(i % 7) * 10.f;
        if (i % 40 == 0) {
            o.AddComponent<MeshRenderer>().mesh = Mesh::Box({0.4f, 0.4f, 0.4f});
        } else if (i % 25 == 0) {
            o.AddComponent<TextRenderer>().text = "Очки " + std::to_string(i);
        } else if (i % 2 == 0) {
            auto& s = o.AddComponent<ShapeRenderer>();
            s.kind = i % 4 == 0 ? ShapeKind::Ellipse : ShapeKind::RoundedRect;
            s.radius = 0.2f;
            s.size = {0.4f, 0.4f};
            s.color = Color::Hex(0x40a0e0);
        } else {
            auto& s = o.AddComponent<SpriteRenderer>();
            s.size = {0.3f, 0.3f};
            s.color = Color::Hex(0xe0a040);
        }
    }
    auto& canvas = ui::CreateCanvas(world, "Canvas");
    ++objects;
    ui::CreatePanel(canvas, "Backdrop", Color::Hex(0x000000, 0.2f));
    ++objects;
    auto& scroll = ui::CreateScrollView(canvas, "GamesList", {600, 600});
    objects += 3;
    auto& content = scroll.content->GetSceneObject();
    for (int i = 0; i < 100; ++i) {
        auto& row =
            ui::CreateImage(content, "GamesListItem", Color::Hex(0x33415e), {0, 80}, ui::ImageShape::RoundedRect);
        ui::CreateText(row.GetSceneObject(), "NameText", "Игра номер " + std::to_string(i), 28, TextAnchor::MiddleLeft);
        ui::CreateImage(row.GetSceneObject(), "Icon", Color::Hex(0x47c27a), {36, 36}, ui::ImageShape::Ellipse);
        ui::CreateButton(row.GetSceneObject(), "PlayBtn", "Играть", {140, 56}); // + its "Text"
        objects += 5;
    }
    while (objects < 1000) {
        auto& hud = ui::CreateImage(canvas, "HudBar", Color::Hex(0xffffff, 0.5f), {20, 20});
        hud.type = ui::ImageType::Filled;
        hud.fillAmount = 0.5f;
        ++objects;
    }
}

struct Frame {
    World world;
    DrawList list;
    Frame() {
        Log::SetEchoToStderr(false);
        RenderService::Of(world).SetScreenSize({1280, 720});
        BuildScene(world);
        for (int i = 0; i < 120; ++i)
            Step(); // warm caches and buffers
    }
    void Step() {
        world.Step(1.f / 60.f);
        RenderService::Of(world).BuildDrawList(list); // includes the UI layout pass
    }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    Frame frame;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount();
        frame.Step();
        allocations += bench::AllocationCount() - before;
        ++frames;
        benchmark::DoNotOptimize(frame.list.CommandCount());
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["commands"] = static_cast<double>(frame.list.CommandCount());
    state.counters["vertices"] = static_cast<double>(frame.list.Vertices().size());
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

// The parts of the frame on their own.
void BM_WorldStepOnly(benchmark::State& state) {
    Frame frame;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const size_t before = bench::AllocationCount();
        frame.world.Step(1.f / 60.f);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_WorldStepOnly)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutOnly(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        ui::UiService::Of(frame.world).UpdateLayout();
}
BENCHMARK(BM_UiLayoutOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
