#pragma once

// Makes the camera components (and the render and UI ones they build on) nameable by content.
// Calling it again changes nothing.
void RegisterCameraTypes();
