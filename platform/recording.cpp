/*
 * A single file-scope RecordingBackend becomes the active draw backend through
 * UseRecordingBackend. Each drawing call opens a DrawRecord in BeginCall, stamped with the current
 * draw state, and the primitives drawn after it are appended to that latest record. StopRecording
 * and ClearRecorded empty the list, and the accessors hand it to tests.
 */
#include "platform/recording.h"

#include "platform/internal/draw_state.h"

namespace {

struct RecordingBackend : DrawBackend {
    std::vector<DrawRecord> records;

    bool RecordsCalls() const override { return true; }

    void BeginCall(DrawRecord&& record) override {
        const DrawState& s = State();
        RecordedState& st = record.state;
        st.r = s.r, st.g = s.g, st.b = s.b;
        st.alpha = s.alpha;
        st.blend = s.blend;
        st.rotation = s.rotation;
        st.scaleX = s.scaleX, st.scaleY = s.scaleY;
        st.viewX = s.viewport.x, st.viewY = s.viewport.y;
        st.viewWidth = s.viewport.width, st.viewHeight = s.viewport.height;
        st.clsR = s.clsR, st.clsG = s.clsG, st.clsB = s.clsB;
        st.font = s.font;
        records.push_back(std::move(record));
    }

    void Draw(const Primitive& p) override {
        // Primitives drawn before any BeginCall have no record to join and are dropped.
        if (records.empty()) return;
        records.back().primitives.push_back(RecordedPrimitive{
            std::vector<Vertex>(p.vertices, p.vertices + p.count), p.image, p.frame});
    }

    // Clearing and presenting do nothing, and ReadBack reports failure because no pixels exist.
    void Clear(int, int, int) override {}
    bool ReadBack(int, int, int, int, uint8_t*) override { return false; }
    void Present(int) override {}
};

RecordingBackend recording;

} // namespace

void UseRecordingBackend(int width, int height) {
    // The draw state is reset before recording starts, so the first record is stamped with the
    // defaults for this size.
    ResetDrawState(width, height, 60);
    recording.records.clear();
    SetActiveBackend(&recording);
}

void StopRecording() {
    // The backend is left in place if another one was made active meanwhile; the records are
    // cleared either way.
    if (ActiveBackend() == &recording) SetActiveBackend(nullptr);
    recording.records.clear();
}

const std::vector<DrawRecord>& Recorded() {
    return recording.records;
}

void ClearRecorded() {
    recording.records.clear();
}

std::vector<DrawRecord> RecordedOfKind(DrawKind kind) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : recording.records) {
        if (r.kind == kind) out.push_back(r);
    }
    return out;
}
