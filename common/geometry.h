#pragma once
// Distances, directions and angles in degrees (0 points to +x, 90 down the screen, so growing
// angles turn clockwise), frame-scaled smoothing, a strict segment-crossing test and colour
// packing. All floating arguments and results are single precision.

// Cosine and sine of an angle in degrees.
float CosDeg(float degrees);
float SinDeg(float degrees);
// The Euclidean distance between two points.
float Distance(float x1, float y1, float x2, float y2);
// The direction from (x1, y1) to (x2, y2), -180 to 180; 0 for two equal points.
float GetAngle(float x1, float y1, float x2, float y2);
// The same direction in [0, 360); an infinite angle or NaN gives 0.
float WrapAngle(float angle);
// The turn from ang1 to ang2 within [-180, 180]; positive when ang2 lies clockwise of ang1.
// A difference that is infinite or NaN gives 0.
float GetAngleDiff(float ang1, float ang2);
// old moved toward number by the share FPSfactor / smooth of the gap, never past number.
float CurveValue(float number, float old, float smooth);
// 1 when segment a-b and segment c-d cross properly; touching, a shared end point and
// collinear segments give 0.
int LineSegIsect(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
// r x 65536 + g x 256 + b, components not masked (wrapping at 32 bits).
int RGB(int r, int g, int b);
