#pragma once

// Makes the fighter components, and the physics and render ones fighter prefabs are built
// from, nameable by content. Calling it again changes nothing.
void RegisterFighterTypes();
