#pragma once
// Each scenario builds its own stage, runs it headless and prints its figures.

void RunStand();
void RunTrack();
void RunTrace();
void RunDamage();
void RunClash();
void RunBench();
void RunRagdoll();
enum class ShotMoment { Swing, Guard, Legless };
// Renders two fighters facing each other at that moment to a PNG; 0 on success.
int RunShot(const char* path, ShotMoment moment);
