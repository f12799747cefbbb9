#pragma once
// The sword carousel, shown over a blurred still of the paused duel: every sword on an arc that
// spins by drag (with momentum, damping and soft bounces at its ends) or while a cursor button
// is held, and the blade colours below it. A tap on a colour previews it on every sword; a tap
// on an unlocked sword is the choice. The screen only reports the choice: the game applies and
// saves it, and destroys the screen.
//
// The screen is a world-space canvas held in front of the camera. The swords and crystals are
// 3D models under its elements, drawn with the scene in front of a quad that shows the still;
// the canvas (captions, buttons) draws over them.

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "input/DownButton.h"
#include "screens/ColorSelectionItem.h"
#include "screens/SwordSelectionItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}
class BladeMaterialHolder;
class SaveData;

class SwordSelection final : public Engine::Component,
                             public Engine::UI::IPointerDownHandler,
                             public Engine::UI::IPointerUpHandler,
                             public Engine::UI::IDragHandler {
public:
    float angleX = 5.0f;
    float angleY = 5.0f;
    Engine::Vector3 swordPosition{0.0f, -200.0f, -50.0f};
    float swordScale = 400.0f;
    float rotationCenterOffset = -1500.0f;
    float stepAngle = 5.0f;
    float canvasWidthByPixel = 720.0f;
    // On a wide screen the canvas widens until it is at least this tall, so the swords keep
    // their room on a desktop window as on a phone held upright; 0 keeps the width fixed.
    float canvasMinHeight = 0.0f;
    float cameraDistance = 5.0f;
    float rotationK = 1.0f;
    float rotationD = 1.0f;
    float rotationDownD = 8.0f;
    float cursorSencitivity = 10.0f;
    float bounciness = 0.2f;
    Engine::Handle<Engine::UI::Canvas> canvas;
    std::vector<Engine::Handle<SwordSelectionItem>> items;
    std::vector<Engine::Handle<ColorSelectionItem>> colorItems;
    Engine::Handle<Engine::UI::RectTransform> rotationCenter;
    Engine::Handle<Engine::UI::RectTransform> contentsRoot;
    Engine::Handle<Morvek::DownButton> leftCursor;
    Engine::Handle<Morvek::DownButton> rightCursor;
    std::shared_ptr<Engine::Material> lockedMaterial;
    Engine::Handle<Engine::UI::RawImage> background;
    Engine::Handle<Engine::MeshRenderer> backgroundQuad;
    static void DescribeFields(Engine::FieldBuilder<SwordSelection>& f);

    void ManualStart(Engine::Camera& camera, const SaveData& saveData,
                     const std::shared_ptr<Engine::Material>& bladeMaterial, BladeMaterialHolder* bladeMaterialHolder,
                     const std::shared_ptr<Engine::Texture>& backgroundTexture);
    void ManualUpdate(Engine::Camera& camera, float deltaTime);

    // The tapped sword's name; none until the player chooses.
    const std::optional<std::string>& SelectedSwordName() const { return selectedSwordName; }
    // The last colour tapped; empty keeps the current blade.
    const std::string& SelectedBladeMaterialName() const { return selectedBladeMaterialName; }

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnSelect(SwordSelectionItem& item);
    void OnSelectColor(ColorSelectionItem& item);
    void OnLeftCursorDown() { cursor -= 1; }
    void OnLeftCursorUp() { cursor += 1; }
    void OnRightCursorDown() { cursor += 1; }
    void OnRightCursorUp() { cursor -= 1; }
    void SetDown(bool isDown) { down = isDown; }

    // For tests and tools.
    float Rotation() const { return rotation; }
    float RotationSpeed() const { return rotationSpeed; }
    float AngleRange() const { return angleRange; }
    int Cursor() const { return cursor; }

private:
    void PlaceBackgroundQuad(const Engine::Camera& camera);
    void Spin(float deltaTime);
    void FaceCamera(Engine::Camera& camera, float width);

    std::optional<std::string> selectedSwordName;
    std::string selectedBladeMaterialName;
    float rotationSpeed = 0.0f;
    float rotation = 0.0f;
    bool down = false;
    int cursor = 0;
    float angleRange = 0.0f;
    Engine::Handle<BladeMaterialHolder> bladeMaterialHolder;
};
