#pragma once
// The seam between the drawing calls (plain C++, platform/graphics.cpp) and the backends that
// put their primitives somewhere: the GL window or the recording of the tests.
#include <cstdint>

#include "platform/blend_mode.h"

class ImageData;
struct DrawRecord;

// A corner of a primitive: screen position and the texel position in its image frame
// (0..width, 0..height; ignored for untextured primitives).
struct Vertex {
    float x = 0, y = 0, u = 0, v = 0;
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

// How a primitive is painted: tint, alpha and blend mode of the drawing state.
struct Paint {
    uint8_t r = 255, g = 255, b = 255;
    float alpha = 1;
    BlendMode blend = MASKBLEND;
};

// One convex filled shape, its corners in order (a fan): quads for images, glyphs,
// rectangles, lines and points; any count for polygons.
struct Primitive {
    const Vertex* vertices = nullptr;
    int count = 0;
    const ImageData* image = nullptr; // nullptr: a flat colour
    int frame = 0;
    Paint paint;
    ClipRect clip;
};

struct DrawBackend {
    virtual ~DrawBackend() = default;
    // True when the backend wants a description of every call (the recording backend).
    virtual bool RecordsCalls() const { return false; }
    // Starts the record of one drawing call; the primitives that follow belong to it.
    virtual void BeginCall(DrawRecord&& /*record*/) {}
    virtual void Draw(const Primitive& primitive) = 0;
    // Clears the whole back buffer.
    virtual void Clear(int r, int g, int b) = 0;
    // Copies the back-buffer rectangle at (x, y) of the frame's size into the frame's pixels
    // (before masking); false when there is no back buffer to read.
    virtual bool ReadBack(int x, int y, int width, int height, uint8_t* rgba) = 0;
    // Shows the frame (the window layer does the timing).
    virtual void Present(int sync) = 0;
};

// The backend in use; nullptr when there is no window and no recording: calls are ignored.
DrawBackend* ActiveBackend();
void SetActiveBackend(DrawBackend* backend);
