#pragma once
// Each scenario builds its own stage, runs it headless and prints its figures.

void RunStand();
void RunTrack();
void RunTrace();
void RunDamage();
void RunClash();
void RunBench();
void RunRagdoll();
// Renders two fighters facing each other, mid-swing or en garde, to a PNG; 0 on success.
int RunShot(const char* path, bool swing);
