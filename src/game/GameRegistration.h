#pragma once

// Everything the game's content names: the game's own components and those of every layer
// below. The app, the tests and the tools that load the game's content call it once at start.
void RegisterGameTypes();
