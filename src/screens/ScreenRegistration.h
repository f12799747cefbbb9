#pragma once

// Makes the screen components (and the UI ones they build on) nameable by content. Calling it
// again changes nothing.
void RegisterScreenTypes();
