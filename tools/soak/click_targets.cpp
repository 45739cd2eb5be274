#include "click_targets.h"

#include <algorithm>
#include <chrono>

#include <SDL_opengl.h>

#include "driver_heap.h"
#include "tools/bench_clock.h"

namespace {

bool Clickable(DrawKind kind) {
    return kind == DrawKind::Image || kind == DrawKind::ImageRect || kind == DrawKind::Text ||
           kind == DrawKind::Rect;
}

// What runs in the real backend: its wall time and the calling thread's CPU time are added to a
// total, its heap blocks are the driver's.
class InBackend {
  public:
    explicit InBackend(BackendTime& total)
        : total_(total), wall_(std::chrono::steady_clock::now()), cpuMs_(ThreadMs()) {}
    ~InBackend() {
        total_.wall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
        total_.cpu += (ThreadMs() - cpuMs_) / 1000;
    }

  private:
    BackendTime& total_;
    std::chrono::steady_clock::time_point wall_;
    double cpuMs_;
    DriverHeapScope driverHeap_;
};

// Buttons, labels, slot boxes and list rows; not whole-screen backgrounds or dots.
bool ButtonSized(const ClickTarget& t) {
    const float w = t.x1 - t.x0, h = t.y1 - t.y0;
    return w >= 6 && h >= 6 && w <= 700 && h <= 400 && t.x1 > 0 && t.y1 > 0;
}

} // namespace

void ClickTargets::CloseCall() {
    if (open_ && ButtonSized(current_)) building_.push_back(current_);
    open_ = false;
}

void ClickTargets::BeginCall(DrawRecord&& record) {
    CloseCall();
    if (record.kind == DrawKind::Flip) {
        Present(record.sync);
        return;
    }
    if (!Clickable(record.kind)) return;
    open_ = true;
    current_ = {1e9f, 1e9f, -1e9f, -1e9f, record.kind, std::move(record.text)};
}

void ClickTargets::Draw(const Primitive& p) {
    if (open_)
        for (int i = 0; i < p.count; i++) {
            current_.x0 = std::min(current_.x0, p.vertices[i].x);
            current_.y0 = std::min(current_.y0, p.vertices[i].y);
            current_.x1 = std::max(current_.x1, p.vertices[i].x);
            current_.y1 = std::max(current_.y1, p.vertices[i].y);
        }
    if (!inner_) return;
    InBackend t(backend_);
    inner_->Draw(p);
}

void ClickTargets::Clear(int r, int g, int b) {
    if (!inner_) return;
    InBackend t(backend_);
    inner_->Clear(r, g, b);
}

bool ClickTargets::ReadBack(int x, int y, int width, int height, uint8_t* rgba) {
    return inner_ && inner_->ReadBack(x, y, width, height, rgba);
}

void ClickTargets::Present(int sync) {
    CloseCall();
    shown_.swap(building_);
    building_.clear();
    // Presented at once: the soak runs as fast as the machine draws.
    if (!inner_) return;
    InBackend t(backend_);
    inner_->Present(sync > 0 ? 0 : sync);
    // Unthrottled presents would let the driver queue frames without end; each frame's
    // drawing is finished before the next begins, as it is at the display's pace.
    glFinish();
}

BackendTime ClickTargets::TakeBackendTime() {
    const BackendTime spent = backend_;
    backend_ = {};
    return spent;
}
