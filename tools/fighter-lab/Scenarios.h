#pragma once
// Each scenario builds its own stage, runs it headless and prints its figures.

void RunStand();
void RunTrack();
void RunTrace();
void RunDamage();
void RunClash();
void RunBench();
