/*
 * Lets one press call the handler given to ManualStart, and dims the button while no advertisement
 * is ready or once it has been pressed. ManualStart comes first, because it stores the authored
 * colours that ManualUpdate puts back. ManualUpdate then refreshes the loading flag, and Fire
 * checks that flag when a pointer event arrives. Whether pointer down or click reaches Fire
 * depends on useClick.
 */
#include "screens/RewardButton.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "sound/SoundManager.h"

namespace Morvek {

using Engine::UI::PointerEventData;

void RewardButton::DescribeFields(Engine::FieldBuilder<RewardButton>& f)
{
    f.Field("soundName", &RewardButton::soundName)
        .Field("inactiveColorTint", &RewardButton::inactiveColorTint)
        .Field("baseImage", &RewardButton::baseImage)
        .Field("movieIcon", &RewardButton::movieIcon)
        .Field("loadingIcon", &RewardButton::loadingIcon)
        .Field("text", &RewardButton::text)
        .Field("useInactiveColorWhenLocked", &RewardButton::useInactiveColorWhenLocked)
        .Field("useClick", &RewardButton::useClick);
}

// The movie icon's own active flag is the state here, with no separate field. A button without an
// icon therefore counts as free and is never loading.
bool RewardButton::Free() const { return !movieIcon || !movieIcon->gameObject().activeSelf(); }

// Call this while the images still show their authored colours: the colours read here become the
// ones ManualUpdate restores. An empty textOverride keeps the authored label, and free set to
// false does not bring back an icon that ToFree has hidden.
void RewardButton::ManualStart(FireHandler fire, bool free, const std::string& textOverride, int newId,
                               HyperCasual::SoundManager* sound)
{
    onFire = std::move(fire);
    id = newId;
    soundManager = sound;
    pressed = false;
    if (free) ToFree();
    if (text && !textOverride.empty()) text->SetText(textOverride);
    if (movieIcon) originalMovieIconColor = movieIcon->GetColor();
    if (baseImage) originalBaseColor = baseImage->GetColor();
}

void RewardButton::ToFree()
{
    if (movieIcon) movieIcon->gameObject().SetActive(false);
}

void RewardButton::EnableClick(PointerCallback beginDrag, PointerCallback endDrag)
{
    useClick = true;
    onBeginDrag = std::move(beginDrag);
    onEndDrag = std::move(endDrag);
}

void RewardButton::ManualUpdate(bool rewardedReady, float deltaTime)
{
    loading = !Free() && !rewardedReady;
    Engine::SceneObject* spinner = loadingIcon ? &loadingIcon->gameObject() : nullptr;
    if (loading || pressed) {
        Tint(inactiveColorTint, inactiveColorTint);
        // After a press the button stays dimmed but the spinner hides, since nothing is being
        // waited for.
        if (spinner) spinner->SetActive(!pressed);
        if (spinner && !pressed) {
            Engine::Transform& t = spinner->transform();
            // One full turn per second whatever the frame rate: a frame of 0.05 s adds 18 degrees.
            t.SetLocalRotation(t.localRotation() * Engine::Quaternion::AngleAxis(360.0f * deltaTime, {0, 0, 1}));
        }
    } else {
        Tint(originalBaseColor, originalMovieIconColor);
        if (spinner) spinner->SetActive(false);
    }
    // Has to follow the tinting above, which may just have restored the authored face. The icon
    // keeps the colour it was given there.
    if (useInactiveColorWhenLocked && !Free() && baseImage) baseImage->SetColor(inactiveColorTint);
}

void RewardButton::Tint(Engine::Color face, Engine::Color icon)
{
    if (baseImage) baseImage->SetColor(face);
    if (movieIcon) movieIcon->SetColor(icon);
}

void RewardButton::Fire()
{
    // The loading flag dates from the last ManualUpdate, so a press is judged by what the player
    // currently sees.
    if (pressed || loading || !gameObject().activeInHierarchy()) return;
    if (!soundName.empty() && soundManager) soundManager->PlaySe(soundName, 0.0f, false, true, 1.0f);
    // One advertisement per offer: the button stays inactive until the game flow resets it.
    pressed = true;
    // Called after pressed is set, so a handler that calls Reset leaves the button ready again.
    if (onFire) onFire(id);
}

void RewardButton::OnPointerDown(PointerEventData&)
{
    if (!useClick) Fire();
}

void RewardButton::OnPointerClick(PointerEventData&)
{
    // A click that arrives while a drag is still open belongs to the drag and does not fire.
    if (useClick && !dragging) Fire();
}

void RewardButton::OnBeginDrag(PointerEventData& eventData)
{
    dragging = true;
    if (onBeginDrag) onBeginDrag(eventData);
}

void RewardButton::OnEndDrag(PointerEventData& eventData)
{
    dragging = false;
    if (onEndDrag) onEndDrag(eventData);
}

}  // namespace Morvek
