// The simulation's pace: at most `fps` steps a second.
#pragma once

// True when more than 1/fps seconds passed since the last time it answered
// true (its clock starts at 0 s), reading SDL's tick count.
bool LockFrameRate(int fps);

// The rule on a given time (seconds) and a kept last time.
bool pasoAceptado(int fps, float ahora, float& ultimo);

// The steps a pass runs for `dt` seconds since the last one: one, or, when
// drawing a frame took longer than a step (1/fps s), as many as fell due in
// it, so that the simulation keeps its pace of fps steps a second however
// slowly the frames come. Each step then advances dt / steps.
int pasosPendientes(float dt, int fps);
