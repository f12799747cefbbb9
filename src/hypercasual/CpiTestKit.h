#pragma once
// Starts reporting before anything else does: the analytics queue and the attribution wrapper
// exist from the first frame. The app service takes both over at its start; from then on the
// kit does nothing. Its own record keeps play time and a level count for apps without the service.

#include "engine/scene/Component.h"

#include <memory>

namespace Morvek::HyperCasual {

class Analytics;
class AttributionWrapper;

struct CpiTestKitSaveData {
    double totalPlayTime = 0.0;
    int levelIndex = 0;
};

class CpiTestKit final : public Engine::Component {
public:
    using SaveData = CpiTestKitSaveData;
    enum class State { NotStarted = 0, Ready = 1, Released = 2 };
    static constexpr const char* SaveDataKey = "Morvek.HyperCasual.CpiTestKit.SaveData";

    CpiTestKit();
    ~CpiTestKit() override;

    void EnsureStarted();
    // Hands over the queue and the wrapper and steps back.
    void ReleaseInnerServices(std::unique_ptr<Analytics>& analytics,
                              std::unique_ptr<AttributionWrapper>& attributionWrapper);
    void OnLevelStart();
    void OnLevelEnd(bool justLooped = false);
    void Save();

    State GetState() const { return state; }
    const SaveData& Record() const { return saveData; }

    // The app went to the background (focus lost): the record is kept.
    void OnApplicationPause(bool paused);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AttributionWrapper> attributionWrapper;
    std::unique_ptr<Analytics> analytics;
    SaveData saveData;
    State state = State::NotStarted;
    int focusToken = 0;
};

} // namespace Morvek::HyperCasual
