// The view origin: the world point drawn at the top-left corner of the window.
// Map input scrolls it, the info box centres it on a line's target.
#pragma once

// ViewXf, ViewYf := (x, y); ViewX, ViewY := the rounded values kept on
// multiples of 4. When they change, both sprite engines follow and the
// ground is redrawn.
void SetView(float x, float y);
