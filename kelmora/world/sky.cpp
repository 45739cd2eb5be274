/*
 * Colours the sky by the hour and draws the sun. DrawSky reads the global Time, hands
 * SkyColourAt's result to the clear colour, places the sun through SunPosition and draws it
 * additively before going back to alpha blending.
 */
#include "kelmora/world/sky.h"

#include <cmath>

#include "common/program_globals.h"
#include "kelmora/world/globals.h"
#include "platform/graphics.h"
#include "platform/numbers.h"

Image SunIMG;

namespace {

// The steps are the integer halves of the day-minus-night differences, so dawn stops one short
// of the day's red and dusk one above the night's.
constexpr int StepR = (DayR - NightR) / 2, StepG = (DayG - NightG) / 2, StepB = (DayB - NightB) / 2;

// Moves from a start colour by f steps, where one step is half the day-minus-night difference of
// each channel.
SkyColour Blend(float from[3], float f) {
    return {FloatToInt(from[0] + StepR * f), FloatToInt(from[1] + StepG * f),
            FloatToInt(from[2] + StepB * f)};
}

} // namespace

SkyColour SkyColourAt(float t) {
    float night[3] = {NightR, NightG, NightB};
    float day[3] = {DayR, DayG, DayB};
    // Night is tested first, so both edges two hours out belong to it.
    if (t >= SunsetTime + 2 || t <= SunriseTime - 2) return {NightR, NightG, NightB};
    // Dusk is tested before day. Here f runs from 0 at SunsetTime-2 down towards -2, so the colour
    // goes from day down to about night.
    if (t >= SunsetTime - 2) return Blend(day, (SunsetTime - 2 - t) / 2);
    if (t >= SunriseTime + 2) return {DayR, DayG, DayB};
    // Dawn: f = (t - SunriseTime + 2) / 2, so at t = SunriseTime it is 1 and the colour is night
    // plus one step.
    return Blend(night, (t - SunriseTime + 2) / 2);
}

void SunPosition(float t, float& x, float& y) {
    // 11 degrees per hour clockwise from the right: at sunrise the sun is at (ScreenWidth,
    // ScreenHeight), and about 8.2 hours later it reaches the top of the ellipse at (ScreenWidth /
    // 2, ScreenHeight / 2).
    float a = -(t - SunriseTime) * 11;
    double radians = a * M_PI / 180.0;
    x = static_cast<float>(ScreenWidth / 2 + std::cos(radians) * ScreenWidth / 2);
    y = static_cast<float>(ScreenHeight + std::sin(radians) * ScreenHeight / 2);
}

int DrawSky() {
    SkyColour sky = SkyColourAt(Time);
    SetClsColor(sky.r, sky.g, sky.b);
    float x, y;
    SunPosition(Time, x, y);
    SetBlend(LIGHTBLEND);
    DrawImage(SunIMG, x, y);
    SetBlend(ALPHABLEND);
    return 0;
}
