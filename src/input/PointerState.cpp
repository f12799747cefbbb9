/*
 * Keeps the positions and press state of each pointer across frames. OnDown and OnUp switch the
 * press state, UpdatePositions takes new positions from the full-screen handler, and the queries
 * read the result. GetPointer makes a record the first time an id is mentioned and none is removed
 * later, so the sums and the newest-pointer query skip those that are not down.
 */
#include "input/PointerState.h"

#include "input/FullScreenInputHandler.h"
#include "input/ScreenNormalization.h"

namespace Morvek {

using Engine::Vector2;

Vector2 PointerState::Pointer::NormalizedScreenPosition() const { return NormalizeScreenPosition(screenPosition); }
Vector2 PointerState::Pointer::PrevNormalizedScreenPosition() const
{
    return NormalizeScreenPosition(prevScreenPosition);
}
Vector2 PointerState::Pointer::DownNormalizedScreenPosition() const
{
    return NormalizeScreenPosition(downScreenPosition);
}
Vector2 PointerState::Pointer::NormalizedScreenPositionDelta() const
{
    return NormalizedScreenPosition() - PrevNormalizedScreenPosition();
}
Vector2 PointerState::Pointer::DownNormalizedScreenPositionDelta() const
{
    return NormalizedScreenPosition() - DownNormalizedScreenPosition();
}

PointerState::PointerState(Now now) : now_(std::move(now)) {}

PointerState::Pointer& PointerState::GetPointer(int pointerId)
{
    for (auto& p : pointers_) {
        if (p->Id() == pointerId) return *p;
    }
    pointers_.push_back(std::make_unique<Pointer>(pointerId));
    return *pointers_.back();
}

void PointerState::OnDown(int pointerId, Vector2 screenPosition)
{
    Pointer& p = GetPointer(pointerId);
    p.down = true;
    p.downTime = now_();
    // Setting all three makes the deltas zero at the press; otherwise a reused id would show a
    // jump from where it was last seen.
    p.screenPosition = p.prevScreenPosition = p.downScreenPosition = screenPosition;
}

void PointerState::OnUp(int pointerId) { GetPointer(pointerId).down = false; }

void PointerState::UpdatePositions(const FullScreenInputHandler& handler)
{
    for (const FullScreenInputHandler::Pointer* record : handler.GetPointers()) {
        Pointer& p = GetPointer(record->Id());
        // Must come before the overwrite: a pointer at x 100 now reported at 130 gets previous
        // 100, current 130 and a delta of 30.
        p.prevScreenPosition = p.screenPosition;
        p.screenPosition = record->ScreenPosition();
    }
    // A pointer the handler stopped reporting has ended, release event or not.
    for (auto& p : pointers_) {
        // Relies on ManualLateUpdate having run: a stale record would still be found here and keep
        // the pointer down.
        if (p->down && !handler.GetPointer(p->Id())) p->down = false;
    }
}

bool PointerState::AnyDown() const
{
    for (const auto& p : pointers_) {
        if (p->down) return true;
    }
    return false;
}

void PointerState::ResetDownPointers()
{
    for (auto& p : pointers_) {
        // Press deltas count from zero again, while downTime is kept, so the choice of newest
        // pointer does not change.
        if (p->down) p->ResetDownPointer();
    }
}

std::optional<Vector2> PointerState::NewestNormalizedPointer() const
{
    std::optional<Vector2> newest;
    auto best = IPointer::Clock::time_point::min();
    for (const auto& p : pointers_) {
        // Strictly later, so of two pointers with the same press time the one whose id appeared
        // first is chosen.
        if (p->down && p->downTime > best) {
            best = p->downTime;
            newest = p->NormalizedScreenPosition();
        }
    }
    return newest;
}

Vector2 PointerState::DownPointerDeltaSum() const
{
    for (const auto& p : pointers_) {
        if (p->down) return p->DownScreenPositionDelta();
    }
    return {};
}

Vector2 PointerState::DownNormalizedPointerDeltaSum() const
{
    Vector2 sum;
    for (const auto& p : pointers_) {
        if (p->down) sum += p->DownNormalizedScreenPositionDelta();
    }
    return sum;
}

Vector2 PointerState::NormalizedPointerDeltaSum() const
{
    Vector2 sum;
    for (const auto& p : pointers_) {
        // With a shorter screen side of 1000 pixels, two pressed fingers moving by (50, 0) and
        // (-20, 0) add up to (0.03, 0).
        if (p->down) sum += p->NormalizedScreenPositionDelta();
    }
    return sum;
}

std::vector<IPointer*> PointerState::GetPointers() const
{
    std::vector<IPointer*> all;
    all.reserve(pointers_.size());
    // The objects still belong to this state and stay valid as long as it lives.
    for (const auto& p : pointers_) all.push_back(p.get());
    return all;
}

}  // namespace Morvek
