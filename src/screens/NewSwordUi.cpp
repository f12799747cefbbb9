/*
 * Presents a new sword or a blade colour and waits until the player earns it through a rewarded
 * advertisement or declines. CoShow sets up the display and then loops, calling ManualUpdate once
 * a frame while it waits for an answer. The button callbacks and pointer events do no work on the
 * screen themselves: they leave flags or spin in the members, and the loop picks these up.
 * ManualUpdate turns that spin into a rotation and fits the canvas to the game camera's view.
 */
#include "screens/NewSwordUi.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/scene/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "fighters/Player.h"
#include "fighters/Sword.h"
#include "hypercasual/SystemService.h"
#include "input/DownButton.h"
#include "screens/Crystal.h"
#include "screens/RewardButton.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A sword on show is a picture: it joins the screen's layer and collides with nothing.
void MakeDisplayOnly(Engine::SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (Engine::Collider* collider : object.GetComponents<Engine::Collider>()) collider->SetEnabled(false);
    // Recursion reaches the deeper levels, so colliders on nested parts are switched off too.
    for (int i = 0; i < object.transform().childCount(); ++i)
        MakeDisplayOnly(object.transform().GetChild(i)->gameObject(), layer);
}

}  // namespace

void NewSwordUi::DescribeFields(Engine::FieldBuilder<NewSwordUi>& f)
{
    f.Field("swordScale", &NewSwordUi::swordScale)
        .Field("canvasWidthByPixel", &NewSwordUi::canvasWidthByPixel)
        .Field("cameraDistance", &NewSwordUi::cameraDistance)
        .Field("swordOffset", &NewSwordUi::swordOffset)
        .Field("swordEulerAngles", &NewSwordUi::swordEulerAngles)
        .Field("swordFitLength", &NewSwordUi::swordFitLength)
        .Field("rotationRadius", &NewSwordUi::rotationRadius)
        .Field("rotationK", &NewSwordUi::rotationK)
        .Field("rotationD", &NewSwordUi::rotationD)
        .Field("rotationDownD", &NewSwordUi::rotationDownD)
        .Field("canvas", &NewSwordUi::canvas)
        .Field("swordRoot", &NewSwordUi::swordRoot)
        .Field("contentsRoot", &NewSwordUi::contentsRoot)
        .Field("offerRoot", &NewSwordUi::offerRoot)
        .Field("offerHeight", &NewSwordUi::offerHeight)
        .Field("maxOfferScale", &NewSwordUi::maxOfferScale)
        .Field("acceptButton", &NewSwordUi::acceptButton)
        .Field("declineButton", &NewSwordUi::declineButton)
        .Field("crystal", &NewSwordUi::crystal)
        .Field("background", &NewSwordUi::background)
        .Field("title", &NewSwordUi::title)
        .Field("swordCaption", &NewSwordUi::swordCaption)
        .Field("colorCaption", &NewSwordUi::colorCaption)
        .Field("swordCamera", &NewSwordUi::swordCamera);
}

// Ends once gotten or declined is set, or when the camera is gone. The shared pointers are taken
// by value, so the routine holds them across its suspensions; the service comes by reference and
// must outlive the routine.
Engine::Routine NewSwordUi::CoShow(std::shared_ptr<Engine::Texture> backgroundTexture, Engine::Camera& gameCamera,
                                   Morvek::HyperCasual::SystemService& service,
                                   std::shared_ptr<Engine::Prefab> swordPrefab,
                                   std::shared_ptr<Engine::Material> bladeMaterial)
{
    if (background) background->texture = std::move(backgroundTexture);
    camera = &gameCamera;
    systemService = &service;
    // The load asked for at level start can be lost (an ad still closing then); without one under
    // way the button would spin for ever. A load already ready or running is left alone.
    service.LoadRewarded();
    // A sword needs both a prefab and a root to hang from; otherwise the crystal stands in and
    // shows the colour.
    if (swordPrefab && swordRoot) {
        SpawnSword(*swordPrefab, bladeMaterial);
        if (crystal) crystal->gameObject().SetActive(false);
    } else if (crystal) {
        crystal->gameObject().SetActive(true);
        if (bladeMaterial) crystal->SetColor(*bladeMaterial);
    }
    if (title) title->SetText(swordPrefab ? swordCaption : colorCaption);
    // A slow spin to begin with, so the object moves before anyone touches it. Damping wears it
    // down.
    swordAngularVelocity = {0.2f, 0.2f, 0.2f};
    swordRotation = Engine::Quaternion::AngleAxis(45.0f, {0.0f, 0.0f, 1.0f});
    if (acceptButton)
        acceptButton->ManualStart([this](int id) { OnDownAccept(id); }, false, "", -1,
                                  Morvek::HyperCasual::SoundManager::Instance());
    if (declineButton) declineButton->ManualStart([this](const std::string& m) { OnDownDecline(m); });

    // The outer loop repeats after an advertisement that brought no reward; the inner one waits
    // for a button.
    while (!gotten && !declined) {
        while (!accepted) {
            // Checked after each resumption, before the camera is used, since a frame has passed
            // in between.
            if (declined || !camera) co_return;
            ManualUpdate(*camera, Engine::Time::deltaTime());
            co_await Engine::NextFrame{};
        }
        // The screen stands still while the advertisement plays.
        co_await service.CoShowRewarded();
        if (service.LastRewardedReceived()) {
            Engine::Log::Info("Rewarded Received.");
            gotten = true;
        } else {
            // Both resets are needed: the button must be able to fire again, and with accepted
            // still set the inner loop would be skipped and another advertisement requested at
            // once.
            if (acceptButton) acceptButton->Reset();
            accepted = false;
        }
    }
}

Sword* NewSwordUi::DisplaySword() const { return sword.get(); }

// Creates the sword under swordRoot, makes it display-only, then fits and centres it before
// starting it with the blade material. If the prefab gives no Sword, the copy stays unscaled and
// sword is null, which ManualUpdate tolerates.
void NewSwordUi::SpawnSword(const Engine::Prefab& prefab, const std::shared_ptr<Engine::Material>& bladeMaterial)
{
    Engine::SceneObject* copy = Engine::Instantiate(prefab, &swordRoot->transform());
    if (!copy) return;
    MakeDisplayOnly(*copy, swordRoot->gameObject().layer());
    sword = copy->GetComponent<Sword>();
    if (!sword) {
        Engine::Log::Warning("NewSwordUi: " + prefab.root().name() + " has no Sword");
        return;
    }
    // Swords differ in length: each is held by its middle, halfway to its tip, at swordOffset.
    const Engine::Quaternion upright = Engine::Quaternion::Euler(swordEulerAngles);
    const Engine::Vector3 tip = sword->tipTransform ? sword->tipTransform->transform().localPosition()
                                                    : Engine::Vector3::zero();
    const float length = tip.magnitude();
    // Long swords shrink to swordFitLength and short ones are not enlarged beyond swordScale. With
    // swordScale 1, swordFitLength 1.5 and a tip 2 away, the scale is 0.75. A missing tip gives
    // length 0, which must not be divided by.
    const float scale = length > 0.0f ? std::min(swordScale, swordFitLength / length) : swordScale;
    // Half the scaled tip vector reaches the middle of the sword. For a tip at (0, 2, 0), scale
    // 0.75 and no rotation, the origin lies 0.75 below swordOffset and the tip 0.75 above it.
    copy->transform().SetLocalPositionAndRotation(swordOffset - upright * (tip * (0.5f * scale)), upright);
    copy->transform().SetLocalScale(Engine::Vector3::one() * scale);
    sword->ManualStart(bladeMaterial, nullptr);
}

// Advances the spin, then sizes the canvas, places it before the camera and lastly updates the
// button and the displayed object. The scale further down uses the same aspect and
// canvasWidthByPixel as the size, so the canvas spans the view exactly.
void NewSwordUi::ManualUpdate(Engine::Camera& gameCamera, float deltaTime)
{
    const float damping = down ? rotationDownD : rotationD;
    // Damping 2 over 0.1 s keeps 0.8 of the spin. Over a full second the factor would be -1 and
    // reverse it, hence the clamp at 0.
    swordAngularVelocity = swordAngularVelocity * std::clamp(1.0f - damping * deltaTime, 0.0f, 1.0f);

    // q + 1/2 (w, 0) q: the spin integrated about the root's parent axes.
    const Engine::Vector3 w = swordAngularVelocity * deltaTime;
    const Engine::Quaternion q = swordRotation;
    const Engine::Quaternion dq = Engine::Quaternion(w.x, w.y, w.z, 0.0f) * q;
    const Engine::Quaternion sum(q.x + 0.5f * dq.x, q.y + 0.5f * dq.y, q.z + 0.5f * dq.z, q.w + 0.5f * dq.w);
    // The step is first order and lengthens the quaternion: a spin of 0.2 radians takes length 1
    // to about 1.005. Without normalising, the error would build up frame by frame.
    const float length = std::sqrt(Engine::Quaternion::Dot(sum, sum));
    // A length this close to zero has no direction to normalise, so the rotation starts again from
    // identity.
    swordRotation = length < FLT_MIN ? Engine::Quaternion::identity()
                                     : Engine::Quaternion(sum.x / length, sum.y / length, sum.z / length, sum.w / length);
    if (swordRoot) swordRoot->transform().SetLocalRotation(swordRotation);

    const float aspect = gameCamera.aspect();
    // The width is fixed and the height follows the screen: width 1080 at aspect 0.5 gives height
    // 2160.
    const Engine::Vector2 size{canvasWidthByPixel, canvasWidthByPixel / aspect};
    if (contentsRoot) contentsRoot->sizeDelta = size;
    // On a canvas taller than offerHeight the offer grows, up to maxOfferScale, and it does not
    // shrink below 1. Height 2160 over offerHeight 1920 gives 1.125. An offerHeight of 0 or less
    // turns this off.
    if (offerRoot && offerHeight > 0.0f)
        offerRoot->transform().SetLocalScale(Engine::Vector3::one() *
                                             std::clamp(size.y / offerHeight, 1.0f, maxOfferScale));
    if (auto* rect = GetComponent<Engine::UI::RectTransform>()) rect->sizeDelta = size;

    const Engine::Transform& view = gameCamera.transform();
    transform().SetPositionAndRotation(view.position() + view.forward() * cameraDistance, view.rotation());
    // The width of the view at cameraDistance, divided by the canvas width. With a 90 degree field
    // of view, aspect 0.5 and distance 10, the view is 20 high and 10 wide, so a canvas 1000 wide
    // gets scale 0.01.
    const float scale = std::tan(gameCamera.fieldOfView * 0.5f * Engine::Mathf::Deg2Rad) * aspect * 2.0f *
                        cameraDistance / canvasWidthByPixel;
    transform().SetLocalScale(Engine::Vector3::one() * scale);
    FollowCamera(gameCamera);

    // Readiness is asked for each frame, as the advertisement may finish loading while the screen
    // is up.
    if (acceptButton && systemService) acceptButton->ManualUpdate(systemService->RewardedReady(), deltaTime);
    if (sword) sword->ManualUpdate(deltaTime);
    if (crystal && crystal->gameObject().activeInHierarchy()) crystal->ManualUpdate(deltaTime);
}

// Gives the sword camera the pose and lens of the game camera, so that what it draws lines up with
// the canvas. It runs each update because the game camera may move or change its field of view.
void NewSwordUi::FollowCamera(const Engine::Camera& gameCamera)
{
    if (canvas) canvas->worldCamera = gameCamera.projection();
    if (!swordCamera) return;
    swordCamera->transform().SetPositionAndRotation(gameCamera.transform().position(), gameCamera.transform().rotation());
    swordCamera->fieldOfView = gameCamera.fieldOfView;
    swordCamera->nearClipPlane = gameCamera.nearClipPlane;
    swordCamera->farClipPlane = gameCamera.farClipPlane;
}

// Only raises the flag; CoShow sees it on its next pass and starts the advertisement from there.
void NewSwordUi::OnDownAccept(int)
{
    Engine::Log::Info("Rewarded Accepted");
    accepted = true;
}

void NewSwordUi::OnDownDecline(const std::string&) { declined = true; }

// While the pointer is held, ManualUpdate damps the spin with rotationDownD instead of rotationD.
void NewSwordUi::OnPointerDown(Engine::UI::PointerEventData&) { down = true; }

void NewSwordUi::OnPointerUp(Engine::UI::PointerEventData&) { down = false; }

// Turns a drag into added spin, as if the pointer pushed the surface of a ball. It finds the
// grabbed point relative to the ball's centre, crosses it with the drag direction to get an axis,
// and scales that by the drag's length. The rotation itself changes later, in ManualUpdate.
void NewSwordUi::OnDrag(Engine::UI::PointerEventData& eventData)
{
    if (!camera || !swordRoot) return;
    // A ball of rotationRadius around the sword root is grabbed where the pointer's ray meets
    // its near side. Doubles: a miss puts the grab point a float's range away.
    const Engine::Ray ray = camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
    const Engine::Vector3 centre = swordRoot->transform().position();
    const double ox = ray.origin.x - centre.x, oy = ray.origin.y - centre.y, oz = ray.origin.z - centre.z;
    const double dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
    const double a = dx * dx + dy * dy + dz * dz;
    const double b = 2.0 * (dx * ox + dy * oy + dz * oz);
    const double c = ox * ox + oy * oy + oz * oz - static_cast<double>(rotationRadius) * rotationRadius;
    const double discriminant = b * b - 4.0 * a * c;
    // Used when the ray misses. The point is then far off along the ray's line, but its distance
    // drops out because the axis is divided by its own length below.
    double t = -static_cast<double>(FLT_MAX);
    if (discriminant >= 0.0) {
        // Adding terms of equal sign avoids losing digits; the other root follows from the product
        // c / a. With a 1, b -10 and c 24, t0 is 6 and the other is 4, and the smaller is the near
        // side.
        const double t0 = (-b - (b < 0.0 ? -1.0 : 1.0) * std::sqrt(discriminant)) / (2.0 * a);
        t = std::min(t0, c / (a * t0));
    }
    const double px = ox + dx * t, py = oy + dy * t, pz = oz + dz * t;

    // Dividing by the longer screen side makes the same relative swipe give the same spin at any
    // resolution.
    const double screen = std::max(Engine::Application::screenWidth(), Engine::Application::screenHeight());
    const double vx = eventData.delta.x / screen, vy = eventData.delta.y / screen;
    const double v = std::sqrt(vx * vx + vy * vy);
    if (v <= 1e-5) return;
    const double ux = vx / v, uy = vy / v;
    // p x (u, 0)
    const double ax = -pz * uy, ay = pz * ux, az = px * uy - py * ux;
    // A near point (0, 0, -1) dragged along (1, 0) gives the axis (0, -1, 0), which carries that
    // point towards +x.
    const double axisLength = std::sqrt(ax * ax + ay * ay + az * az);
    // A point in line with the drag gives no axis to turn about.
    if (axisLength <= 1e-5) return;
    // The axis is brought to unit length here, so the push depends on the swipe alone: v 0.1 with
    // rotationK 50 adds 5 radians per second to the spin already there.
    const double gain = v * rotationK / axisLength;
    swordAngularVelocity = swordAngularVelocity + Engine::Vector3(static_cast<float>(ax * gain),
                                                                  static_cast<float>(ay * gain),
                                                                  static_cast<float>(az * gain));
}
