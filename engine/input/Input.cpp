/*
 * Gathers mouse, finger, key and injected events in one queue, and sample replays them into the
 * shared state g, which the getters read. An event that would hide a change already made this
 * frame moves to a deferred list, and the next sample replays that list ahead of newer events.
 * Touch ids for SDL fingers are handed out when the event arrives, while touches and keys change
 * at sample time. Sampling therefore has to run once per frame, before anything reads input.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct Raw {
    enum Kind { Down, Move, Up, Cancel, Hover, KeyDown, KeyUp, CancelAll } kind;
    int id = 0;
    Vec2 pos{0.0f};
    Key key = Key::Unknown;
};

struct Axis {
    std::string name;
    std::vector<std::pair<Key, Key>> bindings;
};

// All mutable input state sits in one object, so a reset is one assignment. fingers and mouseDown
// follow events as they arrive; touches, held, pressed, released and hover change when sample
// replays the queue.
struct InputState {
    std::vector<Raw> queue;
    std::vector<Raw> deferred;
    std::vector<Raw> batch;
    std::vector<Touch> touches;
    std::array<bool, kKeys> held{}, pressed{}, released{};
    Vec2 hover{0.0f};
    std::vector<Axis> axes;
    std::vector<std::string> warnedAxes;
    // SDL side: which finger is which touch id, and whether the mouse stands in for touch 0.
    std::vector<std::pair<int64_t, int>> fingers;
    bool mouseDown = false;
};

InputState g;

void defaultAxes() {
    Input::setAxis("Horizontal", Key::Left, Key::Right);
    Input::setAxis("Horizontal", Key::A, Key::D);
    Input::setAxis("Vertical", Key::Down, Key::Up);
    Input::setAxis("Vertical", Key::S, Key::W);
}

ENGINE_STATIC_RESET([] {
    g = InputState{};
    defaultAxes();
});

// Must stay below g: objects in one source file are initialised in order of definition, and
// defaultAxes writes to g.axes.
[[maybe_unused]] const bool g_axesAtStart = (defaultAxes(), true);

size_t keyIndex(Key k) { return static_cast<size_t>(k); }
bool validKey(Key k) { return k != Key::Unknown && k != Key::Count; }

Touch* touchById(int id) {
    for (Touch& t : g.touches)
        if (t.id == id) return &t;
    return nullptr;
}

bool finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }

void queue(Raw r) {
    g.queue.push_back(r);
    // Asking the world for its InputSystem makes sure something will call sample. Without a world
    // the event just stays queued.
    if (World::exists()) World::current().system<InputSystem>();
}

// Returns false when the event must wait for the next frame (its touch or key already changed this
// frame in a way the event would hide).
bool applyTouch(const Raw& r) {
    Touch* t = touchById(r.id);
    if (r.kind == Raw::Down) {
        // This id ended earlier in the frame, so the new touch waits until sample has removed the
        // old one. A second Down for a touch still in progress is consumed without effect.
        if (t && finished(*t)) return false;
        if (!t) g.touches.push_back(Touch{r.id, TouchPhase::Began, r.pos, Vec2(0.0f)});
        return true;
    }
    // Moves and releases for an unknown id are consumed; returning false would keep them waiting
    // frame after frame.
    if (!t) return true;
    if (finished(*t)) return false;
    if (r.kind == Raw::Move) {
        // A touch that began this frame keeps Began and a zero delta, so pointerPressed still sees
        // it. Otherwise moves add up: x going from 10 to 13 to 15 in one frame gives a delta of 5.
        if (t->phase != TouchPhase::Began) {
            t->phase = TouchPhase::Moved;
            t->delta += r.pos - t->position;
        }
        t->position = r.pos;
        return true;
    }
    // Up and Cancel both wait for the next frame here. applyCancelAll does not, and can take a
    // touch straight from Began to Cancelled.
    if (t->phase == TouchPhase::Began) return false;
    t->delta += r.pos - t->position;
    t->position = r.pos;
    t->phase = r.kind == Raw::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    return true;
}

// Down, up, down on one key within a frame spreads over three frames: the first presses, the
// second releases, and the third presses again.
bool applyKey(const Raw& r) {
    const size_t k = keyIndex(r.key);
    if (r.kind == Raw::KeyDown) {
        if (g.released[k]) return false;
        if (!g.held[k]) g.held[k] = g.pressed[k] = true;
        return true;
    }
    if (g.pressed[k]) return false;
    if (g.held[k]) {
        g.held[k] = false;
        g.released[k] = true;
    }
    return true;
}

void applyCancelAll() {
    for (Touch& t : g.touches)
        if (!finished(t)) t.phase = TouchPhase::Cancelled;
    for (size_t k = 0; k < kKeys; ++k)
        if (g.held[k]) {
            g.held[k] = false;
            g.released[k] = true;
        }
}

// Events for a touch or key that is already waiting stay behind it, in order.
bool blockedBy(const Raw& r, const std::vector<Raw>& waiting) {
    const bool isKey = r.kind == Raw::KeyDown || r.kind == Raw::KeyUp;
    for (const Raw& w : waiting) {
        // Nothing may overtake a waiting CancelAll, or it would wipe out a press made after it.
        if (w.kind == Raw::CancelAll) return true;
        const bool wKey = w.kind == Raw::KeyDown || w.kind == Raw::KeyUp;
        if (isKey && wKey && w.key == r.key) return true;
        // Hover carries id 0, so it stays behind a waiting event of touch 0. A waiting Hover
        // blocks nothing itself.
        if (!isKey && !wKey && w.kind != Raw::Hover && w.id == r.id) return true;
    }
    return false;
}

bool apply(const Raw& r) {
    switch (r.kind) {
        case Raw::Hover:
            g.hover = r.pos;
            return true;
        case Raw::KeyDown:
        case Raw::KeyUp:
            return applyKey(r);
        case Raw::CancelAll:
            applyCancelAll();
            return true;
        default:
            return applyTouch(r);
    }
}

// ---- SDL ----

Key keyFromSdl(SDL_Keycode k) {
    // The offsets rely on letters, digits and F1 to F12 running without gaps both in SDL's
    // keycodes and in Key: SDLK_d is 3 past SDLK_a, and Key::D is 3 past Key::A.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// Window coordinates (top-left origin, points) to pixel centres from the lower-left.
Vec2 mousePixels(uint32_t windowId, int x, int y) {
    // Scales window units to drawable pixels. With an 800x600 window, a 1600x1200 drawable and a
    // screen height of 1200, (10, 20) becomes (10.5 * 2, 1200 - 20.5 * 2) = (21, 1159). An unknown
    // window or a zero size leaves the scale at 1.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / static_cast<float>(ww);
            sy = static_cast<float>(dh) / static_cast<float>(wh);
        }
    }
    return Vec2((static_cast<float>(x) + 0.5f) * sx,
                static_cast<float>(Screen::height()) - (static_cast<float>(y) + 0.5f) * sy);
}

// SDL gives fingers as fractions measured from the top left, hence the flipped y: (0.25, 0.25) on
// 800x600 becomes (200, 450).
Vec2 fingerPixels(float fx, float fy) {
    return Vec2(fx * static_cast<float>(Screen::width()), (1.0f - fy) * static_cast<float>(Screen::height()));
}

int fingerTouchId(int64_t finger, bool create) {
    for (auto& [f, id] : g.fingers)
        if (f == finger) return id;
    if (!create) return -1;
    // A new finger gets the lowest free id, with 0 left to the mouse while its button is down.
    int id = g.mouseDown ? 1 : 0;
    // Scans again after a clash, because a raised id may match an entry already passed. With ids 1
    // and 0 stored in that order, pass one raises 0 to 1, pass two raises 1 to 2, and pass three
    // finds no clash.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& entry : g.fingers)
            if (entry.second == id) {
                taken = true;
                ++id;
            }
    }
    g.fingers.emplace_back(finger, id);
    return id;
}

void handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 p = mousePixels(e.motion.windowID, e.motion.x, e.motion.y);
        queue(Raw{Raw::Hover, 0, p});
        if (g.mouseDown) queue(Raw{Raw::Move, 0, p});
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 p = mousePixels(e.button.windowID, e.button.x, e.button.y);
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Drops a repeated state, such as the button-up after a focus loss that already cleared
    // mouseDown.
    if (down == g.mouseDown) return;
    g.mouseDown = down;
    queue(Raw{Raw::Hover, 0, p});
    queue(Raw{down ? Raw::Down : Raw::Up, 0, p});
}

void handleFinger(const SDL_Event& e) {
    // Fingers made up from the mouse would double the mouse's own touch 0.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const auto finger = static_cast<int64_t>(e.tfinger.fingerId);
    const Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
    if (e.type == SDL_FINGERDOWN) {
        queue(Raw{Raw::Down, fingerTouchId(finger, true), p});
        return;
    }
    const int id = fingerTouchId(finger, false);
    if (id < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        queue(Raw{Raw::Move, id, p});
        return;
    }
    queue(Raw{Raw::Up, id, p});
    // Frees the id for the next finger. If that one lands before the next sample, its Down waits
    // until this touch is gone.
    std::erase_if(g.fingers, [&](const auto& f) { return f.first == finger; });
}

}  // namespace

const std::vector<Touch>& Input::touches() { return g.touches; }

// The pointer leads into g.touches, so it must not be kept past the next sample, which may erase
// or move elements.
const Touch* Input::findTouch(int id) { return touchById(id); }

bool Input::pointerPressed() {
    const Touch* t = touchById(0);
    return t && t->phase == TouchPhase::Began;
}

bool Input::pointerHeld() {
    const Touch* t = touchById(0);
    return t && !finished(*t);
}

bool Input::pointerReleased() {
    const Touch* t = touchById(0);
    return t && finished(*t);
}

Vec2 Input::pointerPosition() {
    const Touch* t = touchById(0);
    return t ? t->position : g.hover;
}

bool Input::keyHeld(Key key) { return validKey(key) && g.held[keyIndex(key)]; }
bool Input::keyPressed(Key key) { return validKey(key) && g.pressed[keyIndex(key)]; }
bool Input::keyReleased(Key key) { return validKey(key) && g.released[keyIndex(key)]; }

// A known name gains one more pair rather than being replaced, so rebinding needs clearAxis first.
void Input::setAxis(std::string_view name, Key negative, Key positive) {
    for (Axis& a : g.axes)
        if (a.name == name) {
            a.bindings.emplace_back(negative, positive);
            return;
        }
    g.axes.push_back(Axis{std::string(name), {{negative, positive}}});
}

void Input::clearAxis(std::string_view name) {
    std::erase_if(g.axes, [&](const Axis& a) { return a.name == name; });
}

float Input::axis(std::string_view name) {
    for (const Axis& a : g.axes)
        if (a.name == name) {
            float v = 0.0f;
            // Pairs are summed before clamping: Left and A together give -2, which reads as -1,
            // while Left with D gives 0. An Unknown key is never held, so it can fill the unused
            // side of a one-way pair.
            for (auto [neg, pos] : a.bindings) v += (keyHeld(pos) ? 1.0f : 0.0f) - (keyHeld(neg) ? 1.0f : 0.0f);
            return std::clamp(v, -1.0f, 1.0f);
        }
    if (std::find(g.warnedAxes.begin(), g.warnedAxes.end(), name) == g.warnedAxes.end()) {
        g.warnedAxes.emplace_back(name);
        Log::warning("[Input] Unknown axis '" + std::string(name) + "'; it reads 0.");
    }
    return 0.0f;
}

void Input::injectTouch(int id, TouchPhase phase, const Vec2& position) {
    switch (phase) {
        case TouchPhase::Began: queue(Raw{Raw::Down, id, position}); break;
        case TouchPhase::Moved: queue(Raw{Raw::Move, id, position}); break;
        case TouchPhase::Ended: queue(Raw{Raw::Up, id, position}); break;
        case TouchPhase::Cancelled: queue(Raw{Raw::Cancel, id, position}); break;
        case TouchPhase::Stationary: break;
    }
}

void Input::injectPointerMove(const Vec2& position) { queue(Raw{Raw::Hover, 0, position}); }

void Input::injectKey(Key key, bool down) {
    if (!validKey(key)) return;
    queue(Raw{down ? Raw::KeyDown : Raw::KeyUp, 0, Vec2(0.0f), key});
}

void Input::injectCancelAll() { queue(Raw{Raw::CancelAll}); }

void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) injectKey(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // With the button and fingers forgotten, their later motion and release events
                // fall away, and CancelAll ends what was in progress.
                g.mouseDown = false;
                g.fingers.clear();
                injectCancelAll();
            }
            break;
        default:
            break;
    }
}

void Input::sample() {
    // Finished touches have had their one frame. They must go before the replay, or a new Down
    // with the same id would be put off again.
    std::erase_if(g.touches, finished);
    for (Touch& t : g.touches) {
        // This also takes Began off last frame's new touches, which lets a deferred Up through.
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0.0f);
    }
    g.pressed.fill(false);
    g.released.fill(false);
    // batch is empty here, so the swap empties deferred and puts the older events ahead of the new
    // ones.
    g.batch.swap(g.deferred);
    g.batch.insert(g.batch.end(), g.queue.begin(), g.queue.end());
    g.queue.clear();
    g.deferred.clear();
    // blockedBy is asked first, so an event stuck behind another of the same touch or key is not
    // applied out of order.
    for (const Raw& r : g.batch)
        if (blockedBy(r, g.deferred) || !apply(r)) g.deferred.push_back(r);
    g.batch.clear();
    // Remembers where touch 0 is, so pointerPosition stays there once the touch has been removed.
    if (const Touch* t = touchById(0)) g.hover = t->position;
}

}  // namespace engine
