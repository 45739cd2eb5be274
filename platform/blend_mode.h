#pragma once
// How a drawing call's pixels meet the screen, and the two facts about each mode that the
// pixel-exact shortcuts rest on (the GL backend's and the skipping of hidden draws in
// common/covers.h): both are right only while every user asks these functions.

// Masked: drawn without blending where texel alpha x alpha >= 0.5. Solid: drawn as it is.
// Alpha: weighed by alpha over the screen. Light: added, weighed by alpha. Shade: the screen
// multiplied by the colour, whatever the alpha.
enum BlendMode { MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5 };

// Whether a texel of alpha 255 drawn at alpha 1 comes out as the texel itself, whatever lies
// below.
constexpr bool KeepsOpaqueTexels(BlendMode mode) {
    return mode == MASKBLEND || mode == SOLIDBLEND || mode == ALPHABLEND;
}

// Whether the screen stays as it was where the drawn alpha (texel alpha x alpha) is 0.
constexpr bool LeavesScreenUnderClearTexels(BlendMode mode) {
    return mode == MASKBLEND || mode == ALPHABLEND || mode == LIGHTBLEND;
}
