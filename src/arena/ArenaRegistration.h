#pragma once

// Makes the arena components and table assets, and everything below them that level content
// names (fighters, physics, render, UI), known. Calling it again changes nothing.
void RegisterArenaTypes();
