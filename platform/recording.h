#pragma once
// The recording backend: a drawing target without a window for tests. Every drawing call is
// stored with its arguments, the drawing state it was made under and the primitives it
// produced, so tests of game code can assert on what was drawn.
#include <string>
#include <vector>

#include "platform/draw_backend.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"

enum class DrawKind { Cls, Rect, Line, Poly, Plot, Text, Image, ImageRect, TileImage, Grab, Flip };

// The drawing state a call was made under.
struct RecordedState {
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    BlendMode blend = MASKBLEND;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    int clsR = 0, clsG = 0, clsB = 0;
    ImageFont font; // nullptr: the built-in font
};

// One primitive a call produced: its corners (screen position, texel position) and image.
struct RecordedPrimitive {
    std::vector<Vertex> vertices;
    const ImageData* image = nullptr; // nullptr: a flat colour (for text: a glyph's image)
    int frame = 0;
};

struct DrawRecord {
    DrawKind kind = DrawKind::Cls;
    // Rect, ImageRect: x, y, w, h. Line: x, y to x2, y2. Plot, Text, Image, TileImage, Grab:
    // x, y.
    float x = 0, y = 0, w = 0, h = 0, x2 = 0, y2 = 0;
    std::string text;          // Text
    Image image;               // Image, ImageRect, TileImage, Grab
    int frame = 0;             // Image, ImageRect, TileImage, Grab
    std::vector<float> points; // Poly: x0, y0, x1, y1, ...
    int sync = 0;              // Flip
    RecordedState state;
    std::vector<RecordedPrimitive> primitives;
};

// Makes the recording backend the drawing target, as Graphics would open a window of that
// size: resets the drawing state (and sets GraphicsWidth/Height) and clears the recording.
void UseRecordingBackend(int width, int height);
// Leaves the recording backend: drawing calls are ignored again.
void StopRecording();
const std::vector<DrawRecord>& Recorded();
void ClearRecorded();
// The records of one kind, in order (copies).
std::vector<DrawRecord> RecordedOfKind(DrawKind kind);
