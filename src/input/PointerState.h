#pragma once
// Tracks pointers between frames from the full-screen handler's records: current, previous and
// press-start positions, pressed or not and since when, with sums over the pressed pointers.
// Pointers are kept in the order their ids first appeared.

#include "input/IPointer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Morvek {

class FullScreenInputHandler;

class PointerState {
public:
    class Pointer final : public IPointer {
    public:
        explicit Pointer(int id) : id(id) {}

        Engine::Vector2 ScreenPosition() const override { return screenPosition; }
        Engine::Vector2 NormalizedScreenPosition() const override;
        Engine::Vector2 PrevScreenPosition() const override { return prevScreenPosition; }
        Engine::Vector2 PrevNormalizedScreenPosition() const override;
        Engine::Vector2 DownScreenPosition() const override { return downScreenPosition; }
        Engine::Vector2 DownNormalizedScreenPosition() const override;
        Engine::Vector2 ScreenPositionDelta() const override { return screenPosition - prevScreenPosition; }
        Engine::Vector2 NormalizedScreenPositionDelta() const override;
        Engine::Vector2 DownScreenPositionDelta() const override { return screenPosition - downScreenPosition; }
        Engine::Vector2 DownNormalizedScreenPositionDelta() const override;
        bool Down() const override { return down; }
        int Id() const override { return id; }
        Clock::time_point DownTime() const override { return downTime; }
        void ResetDownPointer() override { downScreenPosition = screenPosition; }

        Engine::Vector2 screenPosition;
        Engine::Vector2 prevScreenPosition;
        Engine::Vector2 downScreenPosition;
        bool down = false;
        Clock::time_point downTime = Clock::time_point::min();

    private:
        int id;
    };

    using Now = std::function<IPointer::Clock::time_point()>;
    // now reads the local clock; tests pass a fixed one.
    explicit PointerState(Now now = [] { return IPointer::Clock::now(); });

    void OnDown(int pointerId, Engine::Vector2 screenPosition);
    void OnUp(int pointerId);
    // Once per frame, after the handler's ManualLateUpdate.
    void UpdatePositions(const FullScreenInputHandler& handler);

    bool AnyDown() const;
    void ResetDownPointers();
    // The normalized position of the pointer pressed last; none when nothing is pressed.
    std::optional<Engine::Vector2> NewestNormalizedPointer() const;
    // The pixel press delta of the first pressed pointer only.
    Engine::Vector2 DownPointerDeltaSum() const;
    Engine::Vector2 DownNormalizedPointerDeltaSum() const;
    Engine::Vector2 NormalizedPointerDeltaSum() const;

    std::vector<IPointer*> GetPointers() const;
    // Created (not pressed, at the origin) when missing.
    Pointer& GetPointer(int pointerId);

private:
    Now now_;
    std::vector<std::unique_ptr<Pointer>> pointers_;
};

}  // namespace Morvek
