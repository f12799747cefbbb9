/*
 * Answers raycasts with a hit on the receiver for a position inside the screen, and uses the same
 * calls to track pointers. Raycast stamps the record of the pointer's id with the current frame,
 * and ManualLateUpdate drops records with an older stamp. PointerState reads what is left through
 * the lookups.
 */
#include "input/FullScreenInputHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTable.h"
#include "input/ScreenNormalization.h"

#include <algorithm>

namespace Morvek {

using Engine::Vector2;
using Engine::Vector3;

void FullScreenInputHandler::DescribeFields(Engine::FieldBuilder<FullScreenInputHandler>& f)
{
    f.Field("attachedCamera", &FullScreenInputHandler::attachedCamera)
        .Field("receiver", &FullScreenInputHandler::receiver)
        .Field("distanceFromCamera", &FullScreenInputHandler::distanceFromCamera);
}

Vector2 FullScreenInputHandler::Pointer::NormalizedScreenPosition() const
{
    return NormalizeScreenPosition(screenPosition);
}

Vector2 FullScreenInputHandler::NormalizePointer(Vector2 position) { return NormalizeScreenPosition(position); }

void FullScreenInputHandler::Raycast(const Engine::UI::PointerEventData& eventData,
                                     std::vector<Engine::UI::RaycastResult>& resultAppendList)
{
    const Vector2 p = eventData.position;
    const auto width = static_cast<float>(Engine::Application::screenWidth());
    const auto height = static_cast<float>(Engine::Application::screenHeight());
    // Written so that NaN positions fail too.
    if (!(p.x >= 0.0f) || !(p.y >= 0.0f) || !(p.x < width) || !(p.y < height)) return;

    // Without a camera the hit sits in front of the world origin.
    Vector3 origin;
    Vector3 forward = Vector3::forward();
    if (const Engine::SceneObject* camera = attachedCamera.get()) {
        origin = camera->transform().position();
        forward = camera->transform().forward();
    }
    Engine::UI::RaycastResult hit;
    hit.gameObject = receiver;
    hit.SetModule(this);
    hit.distance = distanceFromCamera;
    hit.index = static_cast<float>(resultAppendList.size());
    // Depends on the camera alone, not on the screen position: with the camera at the origin, a
    // forward vector of (0, 0, 1) and a distance of 5, each hit lies at (0, 0, 5).
    hit.worldPosition = origin + forward * distanceFromCamera;
    hit.worldNormal = -forward;
    hit.screenPosition = p;
    resultAppendList.push_back(hit);

    // Shared by all pointers: with several fingers down it holds the position raycast last.
    screenPosition = p;
    const int64_t frame = Engine::Time::frameCount();
    for (auto& record : pointers) {
        if (record->Id() == eventData.pointerId) {
            record->Update(p, frame);
            return;
        }
    }
    // Each record has its own allocation, so pointers given out by the lookups survive growth of
    // this vector; they end when ManualLateUpdate drops the record.
    pointers.push_back(std::make_unique<Pointer>(eventData.pointerId));
    pointers.back()->Update(p, frame);
}

std::vector<const FullScreenInputHandler::Pointer*> FullScreenInputHandler::GetPointers() const
{
    std::vector<const Pointer*> all;
    all.reserve(pointers.size());
    for (const auto& p : pointers) all.push_back(p.get());
    return all;
}

const FullScreenInputHandler::Pointer* FullScreenInputHandler::GetPointer(int id) const
{
    for (const auto& p : pointers) {
        if (p->Id() == id) return p.get();
    }
    return nullptr;
}

void FullScreenInputHandler::ManualLateUpdate()
{
    const int64_t frame = Engine::Time::frameCount();
    // A record stamped in frame 41 goes when this runs in frame 42, unless a raycast has stamped
    // it again by then; running before the frame's raycasts would drop live pointers.
    std::erase_if(pointers, [frame](const std::unique_ptr<Pointer>& p) { return p->FrameCount() < frame; });
}

}  // namespace Morvek
