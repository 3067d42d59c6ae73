// The simulation's pace: at most `fps` steps a second.
#pragma once

// True when more than 1/fps seconds passed since the last time it answered
// true (its clock starts at 0 s), reading SDL's tick count.
bool LockFrameRate(int fps);

// The rule on a given time (seconds) and a kept last time.
bool pasoAceptado(int fps, float ahora, float& ultimo);
