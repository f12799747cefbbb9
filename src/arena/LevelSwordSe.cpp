// The two hum loops of the arena: pitch and loudness follow each sword tip's smoothed speed.

#include "arena/Level.h"

#include "engine/math/Mathf.h"
#include "fighters/Player.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>

// A still sword hums at pitch 0.5, and the pitch reaches its ceiling of 4 at a speed of about
// 4.67.
float Level::SwordSePitch(float speed) { return std::clamp(0.75f * speed + 0.5f, 0.25f, 4.0f); }

float Level::SwordSeVolume(float speed)
{
    // The logarithm below has no finite value at zero or less, so a resting tip takes the floor
    // directly.
    if (speed <= 0.0f) return -60.0f;
    // Speed 1 gives -12, speed 10 gives -2, and from about 15.8 upwards the volume stays at 0.
    return std::clamp(10.0f * std::log10(speed) - 12.0f, -60.0f, 0.0f);
}

void Level::UpdateSwordSe(float deltaTime)
{
    const Player* heroFighter = Fighter(0);
    const Player* enemyFighter = Fighter(1);
    if (!heroFighter || !enemyFighter || deltaTime <= 0.0f) return;
    const float k = playerSettings->velocitySmoothingForSe * deltaTime;
    // Exponential smoothing in two steps: the old velocity keeps the share 1 - k here, and this
    // step's velocity, tip movement over deltaTime, is added below with share k. The early return
    // above keeps that division from meeting a zero deltaTime.
    heroSwordTipVelocity = heroSwordTipVelocity * (1.0f - k);
    enemySwordTipVelocity = enemySwordTipVelocity * (1.0f - k);
    const Engine::Vector3 heroTip = heroFighter->SwordTipPosition();
    const Engine::Vector3 enemyTip = enemyFighter->SwordTipPosition();
    heroSwordTipVelocity = heroSwordTipVelocity + (heroTip - prevHeroSwordTipPosition) * (k / deltaTime);
    enemySwordTipVelocity = enemySwordTipVelocity + (enemyTip - prevEnemySwordTipPosition) * (k / deltaTime);
    prevHeroSwordTipPosition = heroTip;
    prevEnemySwordTipPosition = enemyTip;
    UpdateSwordSe(heroSwordSeChannelIndex, heroSwordTipVelocity);
    UpdateSwordSe(enemySwordSeChannelIndex, enemySwordTipVelocity);
}

void Level::UpdateSwordSe(int channelIndex, Engine::Vector3 velocity)
{
    auto* sound = Morvek::HyperCasual::SoundManager::Instance();
    if (!sound) return;
    const float speed = velocity.magnitude();
    sound->SetSePitch(channelIndex, SwordSePitch(speed));
    sound->SetSeVolume(channelIndex, SwordSeVolume(speed));
}
