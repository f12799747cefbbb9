// Instantiate of a fighter-sized template and one frame of a scene of a few hundred objects.

#include "engine/core/Time.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// Has no Update; its fields, one of them a handle to another Part, give the template data to copy.
struct Part : Component {
    float mass = 1.0f;
    Handle<Part> parent;
    Vector3 axis{0, 1, 0};
    static void DescribeFields(FieldBuilder<Part>& f)
    {
        f.Field("mass", &Part::mass).Field("parent", &Part::parent).Field("axis", &Part::axis);
    }
};
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override
    {
        // Turns 90 degrees per second, so a tick of 1/60 s adds 1.5 degrees. It sits on the root,
        // so turning it moves the parts below.
        angle += 90.0f * Time::deltaTime();
        transform().SetLocalRotation(Quaternion::Euler(0, angle, 0));
    }
    static void DescribeFields(FieldBuilder<Spinner>& f) { f.Field("angle", &Spinner::angle); }
};
// 40 objects: a root with 13 parts in a chain-ish tree, each with two child markers.
std::unique_ptr<SceneObject> MakeFighter()
{
    RegisterComponentType<Part>("BenchPart");
    RegisterComponentType<Spinner>("BenchSpinner");
    auto root = SceneObject::CreateDetached("Fighter");
    // The root is entry 0, so Part i lands at index i + 1 and hangs under parts[i / 2]. Parts 0
    // and 1 go under the root, 2 and 3 under Part0, and 12 under Part5. The index i / 2 is at most
    // i, so the parent already exists.
    std::vector<SceneObject*> parts{root.get()};
    root->AddComponent<Spinner>();
    for (int i = 0; i < 13; ++i) {
        SceneObject* p = SceneObject::Create("Part" + std::to_string(i), &parts[i / 2]->transform());
        p->transform().SetLocalPosition({0.1f * i, 0.2f, 0});
        auto* part = p->AddComponent<Part>();
        // The root carries a Spinner but no Part, so Part0 and Part1 have no Part above them to
        // refer to.
        part->parent = parts[i / 2]->GetComponent<Part>();
        parts.push_back(p);
        SceneObject::Create("A", &p->transform());
        SceneObject::Create("B", &p->transform());
    }
    return root;
}

void BM_InstantiateFighter(benchmark::State& state)
{
    SceneManager::Reset();
    auto fighter = MakeFighter();
    Runtime runtime;
    for (auto _ : state) {
        SceneObject* copy = Instantiate(*fighter);
        benchmark::DoNotOptimize(copy);
        // Destruction is deferred to the tick, so the time per iteration covers the copy, its
        // removal and one runtime frame. Without both calls the copies would pile up and later
        // iterations would run in a fuller scene.
        Destroy(copy);
        runtime.Tick(1.0f / 60);  // frees it
    }
    SceneManager::Reset();
}
BENCHMARK(BM_InstantiateFighter);

void BM_FrameWith200Objects(benchmark::State& state)
{
    SceneManager::Reset();
    Time::Reset();
    auto fighter = MakeFighter();
    for (int i = 0; i < 5; ++i) Instantiate(*fighter);  // 5 × 40 objects, 5 updating, 65 silent parts
    Runtime runtime;
    float poses = 0;
    // Reads the world position of all 65 parts on each tick, so the pose changes made by the
    // spinners have to be resolved, as a renderer would need.
    runtime.AddHook(RuntimePhase::Render, [&] {
        for (SceneObject* root : SceneManager::GetActiveScene().GetRootObjects()) {
            for (Part* p : root->GetComponentsInChildren<Part>()) poses += p->transform().position().x;
        }
    });
    for (auto _ : state) runtime.Tick(1.0f / 60);
    // Uses the sum once at the end, so the compiler cannot drop the position reads.
    benchmark::DoNotOptimize(poses);
    SceneManager::Reset();
}
BENCHMARK(BM_FrameWith200Objects);

}  // namespace
