/*
 * Measures how long the network has been unreachable and shows a warning window whose dimming and
 * size follow a single animated value. ManualStart sets the tolerance, ManualUpdate polls the
 * network and moves animCurrent toward animGoal, and TryShow opens the window once the measured
 * time exceeds the tolerance. Hide and an online poll only set the goal to 0; ApplyAnimation
 * switches the objects off when the fade has nearly ended, so closing depends on further
 * ManualUpdate calls.
 */
#include "hypercasual/NoConnectionWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

#include <cmath>

namespace Morvek::HyperCasual {

void NoConnectionWindow::DescribeFields(Engine::FieldBuilder<NoConnectionWindow>& f)
{
    f.Field("blackScreen", &NoConnectionWindow::blackScreen)
        .Field("icon", &NoConnectionWindow::icon)
        .Field("frameTransform", &NoConnectionWindow::frameTransform)
        .Field("text", &NoConnectionWindow::text)
        .Field("checkInterval", &NoConnectionWindow::checkInterval);
}

std::string_view NoConnectionWindow::Message(Engine::SystemLanguage language)
{
    switch (language) {
    case Engine::SystemLanguage::Japanese:
        return "データを読み込めません\n接続を確認してください";
    case Engine::SystemLanguage::Chinese:
    case Engine::SystemLanguage::ChineseSimplified:
        return "读取数据失败\n请检查您的网络连接状态";
    default:
        return "Can't load data\nCheck your connection";
    }
}

void NoConnectionWindow::ManualStart(int tolerance)
{
    animCurrent = 0.0f;
    torrelanceSeconds = static_cast<float>(tolerance);
    // With the goal still at 0, this call switches the dimming and the frame off at once, so the
    // window starts hidden.
    ApplyAnimation();
}

bool NoConnectionWindow::Visible() const { return frameTransform && frameTransform->activeSelf(); }

void NoConnectionWindow::ManualUpdate(float dt)
{
    // Covers a fixed share of the remaining distance: at dt = 1/60 that is about 0.267, so opening
    // runs 0, 0.267, 0.462 and so on.
    animCurrent += (animGoal - animCurrent) * dt * 16.0f;
    if (Visible()) ApplyAnimation();
    checkTimer += dt;
    if (checkTimer < checkInterval) return;
    if (Offline()) {
        // Adds the whole time since the last poll, not this frame's dt. With frames of 0.4 s and
        // an interval of 1 s, the poll comes at 1.2 s and adds 1.2.
        disconnection += checkTimer;
    } else {
        disconnection = 0.0f;
        animGoal = 0.0f;
    }
    checkTimer = 0.0f;
}

void NoConnectionWindow::ApplyAnimation()
{
    if (Engine::UI::Image* black = blackScreen.get()) black->SetColor({0.0f, 0.0f, 0.0f, animCurrent * 0.5f});
    if (Engine::SceneObject* frame = frameTransform.get())
        frame->transform().SetLocalScale({animCurrent * 0.75f, animCurrent * 0.75f, 1.0f});
    if (Engine::UI::Image* i = icon.get()) {
        // The red channel swings between 0.5 and 1 every two seconds.
        const float pulse = (std::sin(Engine::Time::unscaledTime() * Engine::Mathf::PI) + 1.0f) * 0.25f + 0.5f;
        i->SetColor({pulse, 0.25f, 0.25f, 1.0f});
    }
    // The fade only approaches zero, hence the cutoff. The goal test keeps a window that has just
    // begun to open, also near zero, from being switched off.
    if (animGoal == 0.0f && animCurrent < 1.0f / 512.0f) {
        if (Engine::UI::Image* black = blackScreen.get()) black->SetEnabled(false);
        if (Engine::SceneObject* frame = frameTransform.get()) frame->SetActive(false);
    }
}

bool NoConnectionWindow::TryShow()
{
    // Asks the network afresh, because disconnection is brought up to date only at polls and may
    // still hold time from before a reconnection.
    if (!Offline()) return false;
    Engine::Log::Info(fmt::format("CheckConnection : {} <> {}", disconnection, torrelanceSeconds));
    // Until ManualStart is called the tolerance is the largest float, so this test holds the
    // window back.
    if (!(disconnection > torrelanceSeconds)) return false;
    Show();
    return true;
}

void NoConnectionWindow::Show()
{
    if (Engine::UI::Image* black = blackScreen.get()) black->SetEnabled(true);
    if (Engine::SceneObject* frame = frameTransform.get()) frame->SetActive(true);
    animGoal = 1.0f;
    if (Engine::UI::Text* t = text.get()) t->SetText(std::string(Message(Engine::Application::systemLanguage())));
}

Engine::Routine NoConnectionWindow::CoTryShow()
{
    TryShow();
    // Ends at once if the window is not showing; otherwise it waits for ManualUpdate, called from
    // elsewhere, to finish the closing fade.
    while (Visible())
        co_await Engine::NextFrame{};
}

} // namespace Morvek::HyperCasual
