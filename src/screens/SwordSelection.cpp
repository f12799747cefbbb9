/*
 * Runs the sword carousel as one angle, rotation, that turns the whole arc while the items keep
 * fixed angles on it. ManualStart fills the items and works out the arc's range, so it must run
 * before the first ManualUpdate. Pointer events, item callbacks and cursor buttons merely change
 * rotationSpeed, down and cursor; Spin turns these into a new angle on the next update.
 * ManualUpdate also refits the canvas to the camera, so changes of aspect or field of view are
 * picked up as they happen.
 */
#include "screens/SwordSelection.h"

#include "arena/tables/BladeMaterialHolder.h"
#include "arena/tables/SaveData.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "screens/ModelsOnCanvas.h"

#include <algorithm>
#include <cmath>

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

void SwordSelection::DescribeFields(Engine::FieldBuilder<SwordSelection>& f)
{
    f.Field("angleX", &SwordSelection::angleX)
        .Field("angleY", &SwordSelection::angleY)
        .Field("swordPosition", &SwordSelection::swordPosition)
        .Field("swordScale", &SwordSelection::swordScale)
        .Field("rotationCenterOffset", &SwordSelection::rotationCenterOffset)
        .Field("stepAngle", &SwordSelection::stepAngle)
        .Field("canvasWidthByPixel", &SwordSelection::canvasWidthByPixel)
        .Field("canvasMinHeight", &SwordSelection::canvasMinHeight)
        .Field("cameraDistance", &SwordSelection::cameraDistance)
        .Field("rotationK", &SwordSelection::rotationK)
        .Field("rotationD", &SwordSelection::rotationD)
        .Field("rotationDownD", &SwordSelection::rotationDownD)
        .Field("cursorSencitivity", &SwordSelection::cursorSencitivity)
        .Field("bounciness", &SwordSelection::bounciness)
        .Field("canvas", &SwordSelection::canvas)
        .Field("items", &SwordSelection::items)
        .Field("colorItems", &SwordSelection::colorItems)
        .Field("rotationCenter", &SwordSelection::rotationCenter)
        .Field("contentsRoot", &SwordSelection::contentsRoot)
        .Field("leftCursor", &SwordSelection::leftCursor)
        .Field("rightCursor", &SwordSelection::rightCursor)
        .Field("lockedMaterial", &SwordSelection::lockedMaterial)
        .Field("background", &SwordSelection::background)
        .Field("backgroundQuad", &SwordSelection::backgroundQuad);
}

void SwordSelection::ManualStart(Engine::Camera& camera, const SaveData& saveData,
                                 const std::shared_ptr<Engine::Material>& bladeMaterial, BladeMaterialHolder* holder,
                                 const std::shared_ptr<Engine::Texture>& backgroundTexture)
{
    if (background) background->texture = backgroundTexture;
    if (Engine::MeshRenderer* quad = backgroundQuad.get(); quad && quad->sharedMaterial()) {
        // A copy: the template's material stays as authored for the next screen.
        auto material = std::make_shared<Engine::Material>(*quad->sharedMaterial());
        material->SetTexture("_BaseMap", backgroundTexture);
        quad->SetSharedMaterial(std::move(material));
    }
    bladeMaterialHolder = holder;
    if (canvas) canvas->worldCamera = camera.projection();

    // If no item carries the name of the sword in use, the first one starts at the top.
    int current = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        SwordSelectionItem* item = items[i].get();
        if (!item) continue;
        // Must precede the name comparison below, because the item learns its sword's name in this
        // call.
        item->ManualStart(
            *this, [this](SwordSelectionItem& chosen) { OnSelect(chosen); }, saveData, bladeMaterial, lockedMaterial,
            swordScale, swordPosition);
        if (item->SwordName() == saveData.UsingSwordName()) current = static_cast<int>(i);
    }
    for (const auto& colorItem : colorItems) {
        if (colorItem)
            colorItem->ManualStart([this](ColorSelectionItem& chosen) { OnSelectColor(chosen); }, saveData,
                                   lockedMaterial);
    }

    const int n = static_cast<int>(items.size());
    // Half the arc's width in degrees. Five items at a step of 5 give 10: they sit at 10, 5, 0, -5
    // and -10. If the fourth is in use, rotation starts at 15 - 10 = 5, which cancels its own -5.
    // With no items the range is 0 and the arc cannot turn.
    angleRange = stepAngle * static_cast<float>(std::max(n - 1, 0)) * 0.5f;
    // The sword in use starts at the top of the arc.
    rotation = stepAngle * static_cast<float>(current) - angleRange;
    // An empty slot is skipped but still takes up its step, so the other items keep their angles.
    for (int i = 0; i < n; ++i) {
        if (items[static_cast<size_t>(i)])
            items[static_cast<size_t>(i)]->SetAngle(angleRange - static_cast<float>(i) * stepAngle);
    }

    // Down and up each change cursor by one, so both must be wired: a missing release would leave
    // the arc turning. Holding both buttons adds up to 0 and the arc rests.
    if (Morvek::DownButton* left = leftCursor.get()) {
        left->ManualStart([this](const std::string&) { OnLeftCursorDown(); });
        left->UpCallback = [this](Engine::UI::PointerEventData&) { OnLeftCursorUp(); };
    }
    if (Morvek::DownButton* right = rightCursor.get()) {
        right->ManualStart([this](const std::string&) { OnRightCursorDown(); });
        right->UpCallback = [this](Engine::UI::PointerEventData&) { OnRightCursorUp(); };
    }
}

void SwordSelection::ManualUpdate(Engine::Camera& camera, float deltaTime)
{
    const float aspect = camera.aspect();
    // With a width of 720 and a minimum height of 1000, an aspect of 1.6 gives a canvas of 1600 by
    // 1000, while an aspect of 0.5 keeps 720 and is 1440 tall.
    const float width = std::max(canvasWidthByPixel, canvasMinHeight * aspect);
    // Comes before the background quad, which divides by the canvas scale set here.
    FaceCamera(camera, width);
    PlaceBackgroundQuad(camera);
    Spin(deltaTime);
    if (rotationCenter) {
        rotationCenter->transform().SetLocalRotation(Quaternion::AngleAxis(rotation, Vector3::forward()));
        rotationCenter->anchoredPosition = {0.0f, rotationCenterOffset};
    }
    if (contentsRoot) contentsRoot->sizeDelta = {width, width / aspect};
    if (auto* root = GetComponent<Engine::UI::RectTransform>()) {
        // The root is twice the visible size in both directions, while contentsRoot matches the
        // view exactly.
        root->sizeDelta = {2.0f * width, 2.0f * width / aspect};
        PlaceTransformsByLayout(*root);
    }
    for (const auto& item : items) {
        if (item) item->ManualUpdate(deltaTime);
    }
    for (const auto& colorItem : colorItems) {
        if (colorItem) colorItem->ManualUpdate(deltaTime);
    }
}

// Holds the canvas centred on the view axis and leaning by angleX and angleY about the camera's
// own axes. The field of view is vertical, hence the aspect factor for width: at 60 degrees,
// distance 5 and aspect 0.5 the view is about 2.89 units wide, so 720 canvas units get a scale of
// about 0.004.
void SwordSelection::FaceCamera(Engine::Camera& camera, float width)
{
    const Engine::Transform& eye = camera.transform();
    const float halfFov = camera.fieldOfView * 0.5f * Mathf::Deg2Rad;
    transform().SetPositionAndRotation(eye.position() + eye.forward() * cameraDistance,
                                       Quaternion::AngleAxis(angleX, eye.right()) *
                                           Quaternion::AngleAxis(angleY, eye.up()) * eye.rotation());
    // width canvas units span the visible width at the screen's distance.
    transform().SetLocalScale(Vector3::one() * (std::tan(halfFov) * camera.aspect() * 2.0f * cameraDistance / width));
    if (canvas) canvas->worldCamera = camera.projection();
}

void SwordSelection::PlaceBackgroundQuad(const Engine::Camera& camera)
{
    Engine::MeshRenderer* quad = backgroundQuad.get();
    if (!quad) return;
    const Engine::Transform& eye = camera.transform();
    // Visible height at the canvas distance. The quad takes the camera's rotation without the
    // canvas tilt, so the still fills the view squarely.
    const float h = 2.0f * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad) * cameraDistance;
    const Vector3 canvasScale = transform().localScale();
    Engine::Transform& t = quad->transform();
    t.SetPositionAndRotation(eye.position() + eye.forward() * cameraDistance, eye.rotation());
    // Dividing by the canvas scale cancels what the quad inherits from the canvas, leaving its
    // size in world units.
    t.SetLocalScale({h * camera.aspect() / canvasScale.x, h / canvasScale.y, 1.0f});
}

void SwordSelection::Spin(float deltaTime)
{
    const float damping = down ? rotationDownD : rotationD;
    // The clamp keeps a long frame from reversing the spin: damping 8 over 0.2 s would give a
    // factor of -0.6, and 0 stops the arc instead.
    rotationSpeed *= std::clamp(1.0f - damping * deltaTime, 0.0f, 1.0f);
    // A held cursor moves the angle directly and leaves rotationSpeed alone, so it adds no
    // momentum on release. The left button counts -1 and raises the angle, bringing later items to
    // the top; the right one does the opposite.
    rotation += rotationSpeed * deltaTime - cursorSencitivity * static_cast<float>(cursor) * deltaTime;
    if (rotation >= 180.0f) rotation -= 360.0f;
    if (rotation < -180.0f) rotation += 360.0f;
    // A soft bounce: the arc stops at its end and comes back with a fraction of its speed.
    if (rotation < -angleRange || rotation > angleRange) {
        // With a range of 10, a bounciness of 0.2 and a speed of 50, reaching 12 puts the arc back
        // at 10 with a speed of -10.
        rotationSpeed = -bounciness * rotationSpeed;
        rotation = std::clamp(rotation, -angleRange, angleRange);
    }
}

void SwordSelection::OnPointerDown(Engine::UI::PointerEventData&) { down = true; }

void SwordSelection::OnPointerUp(Engine::UI::PointerEventData&) { down = false; }

void SwordSelection::OnDrag(Engine::UI::PointerEventData& eventData)
{
    const float extent =
        static_cast<float>(std::max(Engine::Application::screenWidth(), Engine::Application::screenHeight()));
    // Measured against the longer screen side, so the same share of the screen gives the same push
    // at any resolution. Pushes add up over the drag while Spin damps them.
    rotationSpeed += -(eventData.delta.x / extent) * rotationK;
}

void SwordSelection::OnSelect(SwordSelectionItem& item)
{
    selectedSwordName = item.SwordName();
    // Brakes the arc with the stronger damping until a pointer release clears the flag.
    down = true;
}

void SwordSelection::OnSelectColor(ColorSelectionItem& item)
{
    selectedBladeMaterialName = item.BladeMaterialName();
    for (const auto& colorItem : colorItems) {
        if (colorItem) colorItem->ShowSelected(colorItem.get() == &item);
    }
    if (bladeMaterialHolder) {
        // A name the holder does not know leaves the swords as they are, though it is still
        // reported as the selected colour.
        if (std::shared_ptr<Engine::Material> material = bladeMaterialHolder->Find(selectedBladeMaterialName)) {
            for (const auto& sword : items) {
                if (sword) sword->TryChangeBladeMaterial(material);
            }
        }
    }
    down = true;
}
