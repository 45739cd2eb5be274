#pragma once
// The places worth clicking on the screen on show: every image, text and rectangle of button
// size drawn in the last frame, found by watching the drawing calls on their way to the real
// backend (the GL window, or none when the soak runs without one).
#include <string>
#include <vector>

#include "platform/draw_backend.h"
#include "platform/recording.h"

// Time spent in the real backend: wall time, and the CPU time of the calling thread.
struct BackendTime {
    double wall = 0, cpu = 0; // seconds
};

struct ClickTarget {
    float x0, y0, x1, y1; // screen box
    DrawKind kind;
    std::string text; // of a text
};

class ClickTargets : public DrawBackend {
  public:
    // Watches the calls that would go to inner (nullptr: nothing is drawn).
    explicit ClickTargets(DrawBackend* inner) : inner_(inner) {}

    bool RecordsCalls() const override { return true; }
    void BeginCall(DrawRecord&& record) override;
    void Draw(const Primitive& primitive) override;
    void Clear(int r, int g, int b) override;
    bool ReadBack(int x, int y, int width, int height, uint8_t* rgba) override;
    void Present(int sync) override;

    // The targets of the last whole frame.
    const std::vector<ClickTarget>& Targets() const { return shown_; }
    // The time spent in the real backend since the last call (the GL driver's own work).
    BackendTime TakeBackendTime();

  private:
    void CloseCall();

    DrawBackend* inner_;
    bool open_ = false;
    ClickTarget current_{};
    std::vector<ClickTarget> building_, shown_;
    BackendTime backend_;
};
