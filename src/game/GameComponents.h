#pragma once
// Makes every component type the game's content names known; call before loading a scene.
void RegisterGameComponents();
