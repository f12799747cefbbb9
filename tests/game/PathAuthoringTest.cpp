// Authoring an arena's stored path by drawing it through the game's input path, headless.

#include "DuelFixture.h"

#include "arena/Level.h"
#include "arena/LocusData.h"
#include "arena/locus/RayPlane.h"
#include "engine/core/Paths.h"
#include "engine/render/scene/Camera.h"
#include "game/authoring/PathAuthoring.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A file that can't be opened gives an empty vector, not an error, so callers check the size. The
// stream buffer iterators take every byte as it is, whitespace included.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The result depends on where the main camera stands at the moment of the call.
Engine::Vector3 OnPlane(Engine::Vector2 screen)
{
    return RayPlane::PointAtZ(Engine::Camera::main()->ScreenPointToRay({screen.x, screen.y, 0.0f}), 0.0f);
}

}  // namespace

TEST(PathAuthoringFile, StaysInsideTheAssetRoot)
{
    const std::filesystem::path root = "/tmp/sd-authoring-root";
    EXPECT_EQ(PathAuthoring::StoredPathFile("Levels/Arena02", root), root / "Levels/Arena02_bin.bytes");
    EXPECT_EQ(PathAuthoring::StoredPathFile("Levels/./Arena02", root), root / "Levels/Arena02_bin.bytes");
    // Refused are names that climb out of the root, an absolute path and an empty name.
    // "Levels/../../x" goes down one folder and up two, so it ends above the root.
    for (const char* bad : {"../x", "Levels/../../x", "/etc/x", ""}) {
        EXPECT_FALSE(PathAuthoring::StoredPathFile(bad, root)) << bad;
    }
}

TEST_F(DuelFixture, AuthoredStrokeIsStoredAsTheArenasPath)
{
    const auto out = std::filesystem::path(testing::TempDir()) / "sd-authoring";
    // A file left by an earlier run could otherwise be taken for this run's result.
    std::filesystem::remove_all(out);
    const auto file = PathAuthoring::StoredPathFile("Levels/Arena05", out);
    ASSERT_TRUE(file);
    PathAuthoring authoring("Levels/Arena05", *file);
    ASSERT_EQ(authoring.GetStatus(), PathAuthoring::Status::Drawing);

    // The placed arena is played, not the one the save would pick.
    ASSERT_TRUE(TickUntil([&] { return Driver().CurrentLevel() && Driver().GetState() == Main::State::Drawing; }));
    // Searching back from position 0 can match only at the start, so this tests for a prefix and
    // lets the name carry a suffix.
    EXPECT_EQ(Driver().CurrentLevel()->gameObject().name().rfind("Arena05", 0), 0u)
        << Driver().CurrentLevel()->gameObject().name();
    // The camera follows the idling fighters; held still, the stroke's ends are known on the plane.
    Driver().cameraSettings.Stiffness = 0.0f;
    runtime.Tick(1.0f / 60.0f);

    const Engine::Vector2 from{400.0f, 500.0f}, to{900.0f, 200.0f};
    const int moves = 12;
    Engine::InputEvent e;
    e.type = Engine::EventType::MouseDown;
    e.position = from;
    scripted.push_back(e);
    for (int i = 1; i <= moves; ++i) {
        // The sixth move lands halfway, at (650, 350), and the twelfth exactly on the end point.
        e.type = Engine::EventType::MouseMove;
        e.position = from + (to - from) * (static_cast<float>(i) / moves);
        scripted.push_back(e);
    }
    // The event is reused, so the release keeps the position of the last move.
    e.type = Engine::EventType::MouseUp;
    scripted.push_back(e);
    // Taken before the stroke is played, which is valid only because the camera no longer moves.
    const Engine::Vector3 start = OnPlane(from), end = OnPlane(to);

    // Poll runs after each tick until the status leaves Drawing. That may also mean failure, so
    // the next line asks for Written.
    ASSERT_TRUE(TickUntil([&] { return authoring.Poll() != PathAuthoring::Status::Drawing; }, 120));
    ASSERT_EQ(authoring.GetStatus(), PathAuthoring::Status::Written);
    const std::vector<uint8_t> bytes = ReadBytes(*file);
    ASSERT_GE(bytes.size(), 4u);
    const auto data = LocusData::ReadBinary(bytes);
    ASSERT_TRUE(data);
    ASSERT_GE(data->points.size(), 2u);
    // Four bytes come first, then three two-byte halves for each point: 10 points make 64 bytes.
    EXPECT_EQ(bytes.size(), 4 + 6 * data->points.size());
    // Half codes keep about three decimal digits.
    for (const Engine::Vector3& p : data->points) EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    // The allowance grows with distance from the origin, as the error of a half does: 0.01 at the
    // origin, 0.1 at a distance of 9.
    auto near = [](Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude() < 0.01f * (1.0f + b.magnitude()); };
    EXPECT_TRUE(near(data->points.front(), start)) << data->points.front().x << "," << data->points.front().y;
    EXPECT_TRUE(near(data->points.back(), end)) << data->points.back().x << "," << data->points.back().y;
    std::filesystem::remove_all(out);
}

// The failure is known as soon as the object is built, so no frame is run.
TEST_F(DuelFixture, AuthoringAMissingArenaFailsAndWritesNothing)
{
    const auto file = std::filesystem::path(testing::TempDir()) / "sd-authoring-missing" / "x_bin.bytes";
    PathAuthoring authoring("Levels/NoSuchArena", file);
    EXPECT_EQ(authoring.GetStatus(), PathAuthoring::Status::Failed);
    EXPECT_FALSE(std::filesystem::exists(file));
}
