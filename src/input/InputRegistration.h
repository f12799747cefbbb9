#pragma once

// Makes the input components (and the UI ones they build on) nameable by content. Calling it
// again changes nothing.
void RegisterInputTypes();
