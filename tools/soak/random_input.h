#pragma once
// Seeded random play: each frame the clock moves on, keys the game reads go down and up, and
// the mouse moves, clicks and drags, most often onto the buttons of the screen on show.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "click_targets.h"
#include "platform/clock.h"
#include "soak_random.h"

struct InputMix {
    std::vector<int> keys;     // held for a moment, often
    std::vector<int> rareKeys; // tapped seldom: Esc, the debug keys
    double rareChance = 0.004; // per frame, for one of the rare keys
    // Captions that end the program at once: mostly passed over, so a run goes deep.
    std::vector<std::string> shyTexts;
    // Captions that move play on (start a match, close a panel): aimed at first, often.
    std::vector<std::string> keenTexts;
};

class RandomInput {
  public:
    RandomInput(SoakRandom& random, FakeClock& clock, InputMix mix)
        : random_(random), clock_(clock), mix_(std::move(mix)) {}

    // The input and the clock step before one frame, aimed at the last frame's targets.
    void BeforeFrame(const std::vector<ClickTarget>& targets);
    // One frame of the debug text prompt: a typed character, a Backspace now and then, and
    // sooner or later Enter.
    void TypeIntoPrompt();
    // For a game's steering: a key held for some frames, a key tapped for one, and the dice.
    void Hold(int key, int frames);
    void Tap(int key);
    SoakRandom& Random() { return random_; }
    // Ends this run of the game at once, as a player quitting there would; the driver notes why.
    void SetQuit(std::function<void(const std::string& why)> quit) { quit_ = std::move(quit); }
    void Quit(const std::string& why) { quit_(why); }

  private:
    void StepClock();
    void StepKeys();
    void StepMouse(const std::vector<ClickTarget>& targets);
    void Aim(const std::vector<ClickTarget>& targets);

    SoakRandom& random_;
    FakeClock& clock_;
    InputMix mix_;
    std::map<int, int> held_; // key -> frames left
    std::vector<int> tapped_; // keys to let go next frame
    int buttonDown_ = 0;      // MOUSE_LEFT or MOUSE_RIGHT while held
    int buttonFrames_ = 0;    // frames until it is let go
    int x_ = 640, y_ = 400;   // the pointer
    int dragX_ = 0, dragY_ = 0;
    std::function<void(const std::string&)> quit_;
};
