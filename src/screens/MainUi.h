#pragma once
// The in-game HUD: level number, hint finger, result caption, level-complete pop, red frame,
// letterbox bars and the sword-selection button. It keeps no game state; the driver calls it.

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "input/DownButton.h"
#include "screens/Instruction.h"
#include "screens/LevelComplete.h"
#include "screens/LevelIndexView.h"

#include <functional>
#include <string>

class MainUi final : public Engine::Component {
public:
    float redFrameSpeed = 1.0f;
    float blackFrameShowSpeed = 1.0f;
    float blackFrameHideSpeed = 4.0f;
    // The hint finger shows as soon as drawing can begin on the first hintLevelCount levels, and on
    // any level once the player has not started a stroke for idleHintDelay seconds.
    int hintLevelCount = 3;
    float idleHintDelay = 4.0f;
    Engine::Handle<Engine::SceneObject> viewRoot;
    Engine::Handle<::LevelComplete> levelComplete;
    Engine::Handle<Engine::UI::Text> debugText;
    Engine::Handle<Engine::UI::Image> redFrame;
    Engine::Handle<Morvek::DownButton> swordSelectButton;
    Engine::Handle<LevelIndexView> levelIndexView;
    Engine::Handle<Instruction> instruction;
    Engine::Handle<Engine::UI::Image> upperBlackFrame;
    Engine::Handle<Engine::UI::Image> lowerBlackFrame;
    Engine::Handle<Engine::UI::Text> resultTextBack;
    Engine::Handle<Engine::UI::Text> resultTextMain;
    Engine::Handle<::LevelComplete> resultText;
    static void DescribeFields(Engine::FieldBuilder<MainUi>& f);

    static MainUi* Instance() { return instance; }
    static void SetDebugText(const std::string&) {}

    void ManualStart(std::function<void(const std::string&)> onSwordSelectButtonDown);
    void ManualUpdate(float deltaTime);
    void Show();
    void Hide();
    void ShowLevelIndex(int index);
    void ShowInstruction();
    // Also ends the wait for a stroke: the finger stays away until the next BeginStrokeHint.
    void HideInstruction();
    // Drawing can begin on the level with this 0-based number.
    void BeginStrokeHint(int levelIndex);
    void ShowResult(const std::string& text);
    void HideResult();
    void ShowRedFrame();
    void HideRedFrame();
    void ShowBlackFrame() { showingBlackFrame = true; }
    void HideBlackFrame() { showingBlackFrame = false; }
    void ResetBlackFrame();
    void ShowSwordSelectButton();
    void HideSwordSelectButton();
    ::LevelComplete& LevelComplete() const { return *levelComplete; }

    bool ShowingBlackFrame() const { return showingBlackFrame; }
    // The caption last shown; empty once hidden.
    std::string ResultCaption() const;

protected:
    void OnDestroy() override;

private:
    void SetBlackFrameAlpha(float a);

    static inline MainUi* instance = nullptr;
    bool showingBlackFrame = false;
    bool awaitingStroke = false;
    bool hintAtOnce = false;
    float idleTime = 0.0f;
};
