#pragma once
// The moving title art under every menu page: a backdrop in three layers that sway slowly,
// four ships crossing it with exhaust trails, and four lights that flash now and then.

// The layers' horizontal sway at this moment of the millisecond clock: -100 to 0.
float MenuSway();
// Draws the art of this frame and advances the particles, the exhaust among them.
void DrawTitleArt();
// One light's glow: drawn at alpha from its timer, the timer lowered by the frame factor (whole
// units); an unlit light catches fire with one chance in 800.
void UpdateMenuLight(int k, float sway);
// Nothing known of the layers' pixels, as at the program's start.
void ResetTitleArt();
