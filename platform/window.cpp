// The one window: SDL2 with an OpenGL 2.1 compatibility context, its frame presentation and
// its events. Without a display server, SDL's offscreen video driver gives the same context
// headless (SDL_VIDEODRIVER=offscreen).
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/fatal.h"
#include "platform/gl_backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/internal/draw_state.h"
#include "platform/internal/frame_limiter.h"
#include "platform/internal/heap_settings.h"
#include "platform/internal/sdl_keys.h"
#include "platform/recording.h"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    DrawBackend* backend = nullptr;
    FrameLimiter limiter;
    int swapInterval = -1; // as last set
    bool syncWorks = true; // until the driver or the timing shows otherwise
};
Window win;

void OpenWindow(int width, int height, int depth, const std::string& title) {
    // Closing the window does nothing in these games, so SDL must not turn SIGINT/SIGTERM into
    // a quit event that nobody reads: the default signal actions end the process as expected.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::string drivers =
        VideoDriversToTry(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                          std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        RuntimeError(std::string("Could not start the video system: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (depth != 0) flags |= SDL_WINDOW_FULLSCREEN;
    win.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!win.window) RuntimeError(std::string("Could not open a window: ") + SDL_GetError());
    win.context = SDL_GL_CreateContext(win.window);
    if (!win.context) {
        RuntimeError(std::string("Could not create an OpenGL context: ") + SDL_GetError());
    }
}

void UseSwapInterval(int interval) {
    if (win.swapInterval == interval) return;
    win.swapInterval = interval;
    if (!SetGlSwapInterval(interval) && interval == 1) win.syncWorks = false;
}

int RefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(win.window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

// Presents at vertical sync; where the driver has none (it refuses it, or presents return at
// once), the sleep limiter at the window's hertz takes its place.
void PresentAtSync() {
    if (win.syncWorks) UseSwapInterval(1);
    if (!win.syncWorks) UseSwapInterval(0);
    win.backend->Present(1);
    if (win.syncWorks && win.limiter.SyncMissing(RefreshRate())) win.syncWorks = false;
    if (!win.syncWorks) win.limiter.Wait(State().hertz);
}

void Present(int sync) {
    if (FrameLimitDisabled()) sync = 0;
    if (sync == 1) {
        PresentAtSync();
        return;
    }
    UseSwapInterval(0);
    win.backend->Present(sync);
    if (sync < 0) win.limiter.Wait(State().hertz);
}

// UTF-8 text as Latin-1 bytes; characters beyond Latin-1 are dropped.
void InjectText(const char* utf8) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        int cp = *p;
        int extra = cp >= 0xf0 ? 3 : cp >= 0xe0 ? 2 : cp >= 0xc0 ? 1 : 0;
        cp &= extra == 3 ? 0x07 : extra == 2 ? 0x0f : extra == 1 ? 0x1f : 0x7f;
        ++p;
        while (extra-- > 0 && (*p & 0xc0) == 0x80) cp = cp << 6 | (*p++ & 0x3f);
        if (cp < 256) InjectChar(cp);
    }
}

void KeyEvent(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;
    const int vk = VirtualKey(e.keysym.sym);
    InjectKey(vk, down);
    InjectKey(SidedVirtualKey(e.keysym.sym), down);
    // Keys that type a control character.
    if (down && (vk == KEY_ENTER || vk == KEY_BACKSPACE || vk == KEY_TAB || vk == KEY_ESCAPE)) {
        InjectChar(vk);
    }
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        KeyEvent(e.key, true);
        break;
    case SDL_KEYUP:
        KeyEvent(e.key, false);
        break;
    case SDL_TEXTINPUT:
        InjectText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        InjectMouseMove(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT     ? MOUSE_LEFT
                      : e.button.button == SDL_BUTTON_RIGHT  ? MOUSE_RIGHT
                      : e.button.button == SDL_BUTTON_MIDDLE ? MOUSE_MIDDLE
                                                             : 0;
        InjectMouseMove(e.button.x, e.button.y);
        InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            InjectFocusChange();
        }
        break;
    default:
        break; // SDL_QUIT included: closing the window does nothing
    }
}

} // namespace

bool VerticalSyncFoundMissing() {
    return !win.syncWorks;
}

void Graphics(int width, int height, int depth, int hertz, int, const std::string& title) {
    if (!win.window) {
        KeepHeapForFrames();
        OpenWindow(width, height, depth, title);
    } else {
        SDL_SetWindowSize(win.window, width, height);
        SDL_SetWindowTitle(win.window, title.c_str());
    }
    win.backend = StartGlBackend(win.window, width, height);
    win.limiter.Restart();
    ResetDrawState(width, height, hertz);
    SetActiveBackend(win.backend);
    // The back buffer is black and readable before the first Flip.
    win.backend->Clear(0, 0, 0);
}

// SDL probes its video drivers in turn, X11 and then Wayland. Where no Wayland display is named
// and either an X display is or no runtime folder exists, the Wayland probe cannot succeed, and
// libwayland prints its failure ("XDG_RUNTIME_DIR is invalid or not set") ahead of our own
// message: skip it. The offscreen driver stays last, so that RequireVisibleWindow says why.
std::string VideoDriversToTry(const char* requested, const char* display, const char* wayland,
                              const char* runtimeDir) {
    const auto set = [](const char* v) { return v != nullptr && v[0] != '\0'; };
    if (set(requested) || set(wayland)) return "";
    if (set(display) || !set(runtimeDir)) return "x11,offscreen";
    return "";
}

bool RunsUnseen(const std::string& driver, const char* requested) {
    if (driver != "offscreen" && driver != "dummy") return false;
    return requested == nullptr || requested[0] == '\0';
}

void RequireVisibleWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !RunsUnseen(driver, std::getenv("SDL_VIDEODRIVER"))) return;
    RuntimeError("No window can be opened: no display was found. DISPLAY must name a running "
                 "display (for example DISPLAY=:0).");
}

void Flip(int sync) {
    DrawBackend* backend = ActiveBackend();
    if (backend && backend->RecordsCalls()) {
        DrawRecord record;
        record.kind = DrawKind::Flip;
        record.sync = sync;
        backend->BeginCall(std::move(record));
    }
    if (backend && backend == win.backend) Present(sync);
    PollInput();
}

void PollInput() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}
