/*
 * Forwards the driver's requests to the HUD's parts and runs the fades and the hint timer itself.
 * ManualStart puts the parts in their opening state and publishes this object as the instance;
 * after that ManualUpdate has to be called each frame. The Show and Hide calls mostly set flags or
 * starting values, which ManualUpdate then carries forward. Handles are tested before use almost
 * throughout, so a HUD may lack some parts.
 */
#include "screens/MainUi.h"

#include "engine/scene/SceneObject.h"

void MainUi::DescribeFields(Engine::FieldBuilder<MainUi>& f)
{
    f.Field("redFrameSpeed", &MainUi::redFrameSpeed)
        .Field("blackFrameShowSpeed", &MainUi::blackFrameShowSpeed)
        .Field("blackFrameHideSpeed", &MainUi::blackFrameHideSpeed)
        .Field("hintLevelCount", &MainUi::hintLevelCount)
        .Field("idleHintDelay", &MainUi::idleHintDelay)
        .Field("viewRoot", &MainUi::viewRoot)
        .Field("levelComplete", &MainUi::levelComplete)
        .Field("debugText", &MainUi::debugText)
        .Field("redFrame", &MainUi::redFrame)
        .Field("swordSelectButton", &MainUi::swordSelectButton)
        .Field("levelIndexView", &MainUi::levelIndexView)
        .Field("instruction", &MainUi::instruction)
        .Field("upperBlackFrame", &MainUi::upperBlackFrame)
        .Field("lowerBlackFrame", &MainUi::lowerBlackFrame)
        .Field("resultTextBack", &MainUi::resultTextBack)
        .Field("resultTextMain", &MainUi::resultTextMain)
        .Field("resultText", &MainUi::resultText);
}

void MainUi::ManualStart(std::function<void(const std::string&)> onSwordSelectButtonDown)
{
    Show();
    HideRedFrame();
    HideInstruction();
    if (resultText) resultText->Hide();
    if (levelIndexView) levelIndexView->Hide();
    if (swordSelectButton) swordSelectButton->ManualStart(std::move(onSwordSelectButtonDown));
    instance = this;
}

void MainUi::OnDestroy()
{
    // Another MainUi may have started since and taken the place; its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void MainUi::ManualUpdate(float deltaTime)
{
    if (redFrame && redFrame->enabled()) {
        Engine::Color c = redFrame->GetColor();
        // Each step closes a share of the gap to opaque. At speed 1 and steps of 0.02 s, alpha
        // goes 0, 0.02, 0.0396.
        c.a += (1.0f - c.a) * deltaTime * redFrameSpeed;
        redFrame->SetColor(c);
    }
    if (upperBlackFrame) {
        // The upper bar's alpha is the state for both bars, so without an upper bar the lower one
        // does not fade either.
        const float a = upperBlackFrame->GetColor().a;
        const float target = showingBlackFrame ? 1.0f : 0.0f;
        const float speed = showingBlackFrame ? blackFrameShowSpeed : blackFrameHideSpeed;
        SetBlackFrameAlpha(a + (target - a) * deltaTime * speed);
    }
    if (awaitingStroke) {
        idleTime += deltaTime;
        // The visibility test matters because Show rewinds the finger; calling it each frame would
        // hold it at its start.
        if ((hintAtOnce || idleTime >= idleHintDelay) && instruction && !instruction->Visible()) instruction->Show();
    }
    if (instruction) instruction->ManualUpdate(deltaTime);
}

void MainUi::Show()
{
    if (viewRoot) viewRoot->SetActive(true);
}

void MainUi::Hide()
{
    if (viewRoot) viewRoot->SetActive(false);
}

void MainUi::ShowLevelIndex(int index)
{
    if (levelIndexView) levelIndexView->Show(index);
}

void MainUi::ShowInstruction()
{
    if (instruction) instruction->Show();
}

void MainUi::HideInstruction()
{
    // Cleared even when there is no finger. Left set, it would let the next ManualUpdate bring the
    // finger back.
    awaitingStroke = false;
    if (instruction) instruction->Hide();
}

void MainUi::BeginStrokeHint(int levelIndex)
{
    awaitingStroke = true;
    // With hintLevelCount 3, levels 0, 1 and 2 show the finger at once and level 3 waits for
    // idleHintDelay.
    hintAtOnce = levelIndex < hintLevelCount;
    idleTime = 0.0f;
    if (hintAtOnce) ShowInstruction();
}

void MainUi::ShowResult(const std::string& text)
{
    if (resultTextMain) resultTextMain->SetText(text);
    if (resultTextBack) resultTextBack->SetText(text);
    if (resultText) resultText->Show();
}

void MainUi::HideResult()
{
    if (resultText) resultText->Hide();
}

std::string MainUi::ResultCaption() const
{
    if (!resultText || !resultText->Visible() || !resultTextMain) return {};
    return resultTextMain->text;
}

void MainUi::ShowRedFrame()
{
    if (!redFrame) return;
    Engine::Color c = redFrame->GetColor();
    // The fade continues from the current alpha, so it is zeroed before the frame is enabled.
    c.a = 0.0f;
    redFrame->SetColor(c);
    redFrame->SetEnabled(true);
}

void MainUi::HideRedFrame()
{
    if (redFrame) redFrame->SetEnabled(false);
}

void MainUi::ResetBlackFrame()
{
    // Clearing the flag alone would fade the bars out; setting the alpha too removes them at once.
    showingBlackFrame = false;
    SetBlackFrameAlpha(0.0f);
}

void MainUi::SetBlackFrameAlpha(float a)
{
    for (auto* bar : {upperBlackFrame.get(), lowerBlackFrame.get()}) {
        if (bar) bar->SetColor({0.0f, 0.0f, 0.0f, a});
    }
}

void MainUi::ShowSwordSelectButton()
{
    if (swordSelectButton) swordSelectButton->gameObject().SetActive(true);
}

void MainUi::HideSwordSelectButton()
{
    if (swordSelectButton) swordSelectButton->gameObject().SetActive(false);
}
