#pragma once
// The offer after a won level: over the blurred still of the paused duel, the enemy's sword
// (or a crystal of its blade colour) turns slowly and spins when dragged, with a button that
// plays a rewarded advertisement for it and one that declines. CoShow runs until the offer is
// settled; Gotten tells whether the advertisement was watched to its reward. The sword and the
// crystal sit on the sword root's layer, which the screen's own camera draws over the canvas.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "input/DownButton.h"
#include "screens/Crystal.h"
#include "screens/RewardButton.h"

#include <memory>
#include <string>

namespace Engine {
class Camera;
class Prefab;
class Texture;
}  // namespace Engine
namespace Morvek::HyperCasual {
class SystemService;
}
class Sword;

class NewSwordUi final : public Engine::Component,
                         public Engine::UI::IPointerDownHandler,
                         public Engine::UI::IPointerUpHandler,
                         public Engine::UI::IBeginDragHandler,
                         public Engine::UI::IDragHandler {
public:
    float swordScale = 400.0f;
    float canvasWidthByPixel = 720.0f;
    float cameraDistance = 5.0f;
    Engine::Vector3 swordOffset{0.0f, -200.0f, -50.0f};
    // Our sword templates point along +z with the blade's flat across y; this stands them up
    // with the flat towards the viewer.
    Engine::Vector3 swordEulerAngles{-90.0f, 0.0f, 90.0f};
    // A long sword is shown smaller so it stays clear of the title and the buttons (canvas units
    // from grip to tip).
    float swordFitLength = 300.0f;
    float rotationRadius = 1.0f;
    float rotationK = 1.0f;
    float rotationD = 2.0f;
    float rotationDownD = 16.0f;
    Engine::Handle<Engine::UI::Canvas> canvas;
    Engine::Handle<Engine::UI::RectTransform> swordRoot;
    Engine::Handle<Engine::UI::RectTransform> contentsRoot;
    // The offer itself (title, sword, buttons), laid out for offerHeight canvas units; on a
    // taller screen (a portrait phone) it grows into the spare height, up to maxOfferScale.
    Engine::Handle<Engine::UI::RectTransform> offerRoot;
    float offerHeight = 405.0f;
    float maxOfferScale = 1.6f;
    Engine::Handle<Morvek::RewardButton> acceptButton;
    Engine::Handle<Morvek::DownButton> declineButton;
    Engine::Handle<Crystal> crystal;
    Engine::Handle<Engine::UI::RawImage> background;
    // The caption above the offer, one per kind of offer.
    Engine::Handle<Engine::UI::Text> title;
    std::string swordCaption = "NEW SWORD!";
    std::string colorCaption = "NEW BLADE COLOR!";
    // Draws the sword root's layer over the canvas, from the game camera's point of view.
    Engine::Handle<Engine::Camera> swordCamera;
    static void DescribeFields(Engine::FieldBuilder<NewSwordUi>& f);

    Engine::Routine CoShow(std::shared_ptr<Engine::Texture> backgroundTexture, Engine::Camera& camera,
                           Morvek::HyperCasual::SystemService& systemService,
                           std::shared_ptr<Engine::Prefab> swordPrefab, std::shared_ptr<Engine::Material> bladeMaterial);
    bool Gotten() const { return gotten; }
    void ManualUpdate(Engine::Camera& camera, float deltaTime);

    void OnDownAccept(int idUnused);
    void OnDownDecline(const std::string& messageUnused);
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData&) override {}
    void OnDrag(Engine::UI::PointerEventData& eventData) override;

    // Read access for the game flow, the bot and tests.
    bool Accepted() const { return accepted; }
    Engine::Vector3 SwordAngularVelocity() const { return swordAngularVelocity; }
    Sword* DisplaySword() const;

private:
    void SpawnSword(const Engine::Prefab& prefab, const std::shared_ptr<Engine::Material>& bladeMaterial);
    void FollowCamera(const Engine::Camera& camera);

    bool gotten = false;
    Engine::Vector3 swordAngularVelocity;
    Engine::Quaternion swordRotation;
    Engine::Handle<Morvek::HyperCasual::SystemService> systemService;
    bool accepted = false;
    bool declined = false;
    bool down = false;
    Engine::Handle<Engine::Camera> camera;
    Engine::Handle<Sword> sword;
};
