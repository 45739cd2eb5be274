/*
 * Plays a random player for the soak, one frame at a time: BeforeFrame moves the fake clock, then
 * releases and presses keys, then moves, clicks or drags the mouse. Mouse aims use the click
 * targets of the frame drawn before. Every key that Tap or Hold presses is recorded in tapped_ or
 * held_, so that StepKeys releases it later. TypeIntoPrompt runs inside the debug prompt's frame
 * hook and feeds it one keystroke or none per call.
 */
#include "random_input.h"

#include <algorithm>

#include "platform/input.h"

void RandomInput::StepClock() {
    // Mostly ordinary frames; now and then a stall, rarely a long one.
    int ms = random_.Between(8, 20);
    // The checks run in order, so a long stall overrides a short one; about two frames in a
    // hundred take 50 to 300 ms.
    if (random_.Chance(0.02)) ms = random_.Between(50, 300);
    if (random_.Chance(0.002)) ms = random_.Between(1000, 3000);
    clock_.Advance(ms);
}

void RandomInput::Tap(int key) {
    InjectKey(key, true);
    tapped_.push_back(key);
}

void RandomInput::Hold(int key, int frames) {
    // A key already down keeps its remaining count and gets no second press.
    if (held_.count(key)) return;
    InjectKey(key, true);
    held_[key] = frames;
}

void RandomInput::StepKeys() {
    // Taps last exactly one frame; they are released at the start of the next step.
    for (int key : tapped_) InjectKey(key, false);
    tapped_.clear();
    for (auto it = held_.begin(); it != held_.end();) {
        // The count is frames left; Hold(key, 1) goes to 0 here on the next step and is released
        // then.
        if (--it->second > 0) {
            ++it;
            continue;
        }
        InjectKey(it->first, false);
        it = held_.erase(it);
    }
    if (!mix_.keys.empty() && random_.Chance(0.15)) {
        const int key = mix_.keys[random_.Between(0, static_cast<int>(mix_.keys.size()) - 1)];
        // Half the time a one-frame press, like a tap; otherwise held for 2 to 60 frames.
        if (!held_.count(key)) Hold(key, random_.Chance(0.5) ? 1 : random_.Between(2, 60));
    }
    if (!mix_.rareKeys.empty() && random_.Chance(mix_.rareChance))
        Tap(mix_.rareKeys[random_.Between(0, static_cast<int>(mix_.rareKeys.size()) - 1)]);
}

// A new pointer position: mostly inside something drawn that could be a button, most often a
// text (button captions, list rows, popup answers).
void RandomInput::Aim(const std::vector<ClickTarget>& targets) {
    std::vector<const ClickTarget*> texts, keen;
    for (const auto& t : targets) {
        if (t.kind != DrawKind::Text) continue;
        texts.push_back(&t);
        if (std::find(mix_.keenTexts.begin(), mix_.keenTexts.end(), t.text) != mix_.keenTexts.end())
            keen.push_back(&t);
    }
    const ClickTarget* t = nullptr;
    // Keen texts are tried first (30%), then any text (60%), then any target (70%); otherwise t
    // stays null and a random point is used.
    if (!keen.empty() && random_.Chance(0.3))
        t = keen[random_.Between(0, static_cast<int>(keen.size()) - 1)];
    else if (!texts.empty() && random_.Chance(0.6))
        t = texts[random_.Between(0, static_cast<int>(texts.size()) - 1)];
    else if (!targets.empty() && random_.Chance(0.7))
        t = &targets[random_.Between(0, static_cast<int>(targets.size()) - 1)];
    // Nine times in ten a shy text is dropped for a random point.
    if (t && t->kind == DrawKind::Text && random_.Chance(0.9) &&
        std::find(mix_.shyTexts.begin(), mix_.shyTexts.end(), t->text) != mix_.shyTexts.end())
        t = nullptr;
    if (!t) {
        x_ = random_.Between(0, 1279);
        y_ = random_.Between(0, 959);
        return;
    }
    // The box is inset by one pixel, and std::max keeps the range valid for thin boxes: x0 10.0
    // and x1 11.0 give Between(11, 11).
    const int x0 = static_cast<int>(t->x0) + 1, y0 = static_cast<int>(t->y0) + 1;
    x_ = random_.Between(x0, std::max(static_cast<int>(t->x1) - 1, x0));
    y_ = random_.Between(y0, std::max(static_cast<int>(t->y1) - 1, y0));
}

void RandomInput::StepMouse(const std::vector<ClickTarget>& targets) {
    if (buttonDown_) {
        if (dragX_ || dragY_) {
            x_ = std::clamp(x_ + dragX_, 0, 1279);
            y_ = std::clamp(y_ + dragY_, 0, 959);
            InjectMouseMove(x_, y_);
        }
        // A 1-to-3-frame click is released after that many calls; a drag moves by the same step
        // each of its frames.
        if (--buttonFrames_ <= 0) {
            InjectMouseButton(buttonDown_, false);
            buttonDown_ = 0;
        }
        return;
    }
    if (random_.Chance(0.06)) {
        // A click or a drag, mostly somewhere new.
        if (random_.Chance(0.8)) Aim(targets);
        InjectMouseMove(x_, y_);
        buttonDown_ = random_.Chance(0.1) ? MOUSE_RIGHT : MOUSE_LEFT;
        const bool drag = random_.Chance(0.15);
        buttonFrames_ = drag ? random_.Between(5, 40) : random_.Between(1, 3);
        dragX_ = drag ? random_.Between(-12, 12) : 0;
        dragY_ = drag ? random_.Between(-12, 12) : 0;
        InjectMouseButton(buttonDown_, true);
    } else if (random_.Chance(0.05)) {
        Aim(targets);
        InjectMouseMove(x_, y_);
    } else if (random_.Chance(0.3)) {
        x_ = std::clamp(x_ + random_.Between(-8, 8), 0, 1279);
        y_ = std::clamp(y_ + random_.Between(-8, 8), 0, 959);
        InjectMouseMove(x_, y_);
    }
}

void RandomInput::BeforeFrame(const std::vector<ClickTarget>& targets) {
    StepClock();
    StepKeys();
    StepMouse(targets);
}

void RandomInput::TypeIntoPrompt() {
    clock_.Advance(random_.Between(14, 20));
    // Enter is released on every call, so an Enter pressed below lasts only until the next prompt
    // frame.
    InjectKey(KEY_ENTER, false);
    if (random_.Chance(0.08)) {
        InjectKey(KEY_ENTER, true);
        InjectChar(KEY_ENTER);
    } else if (random_.Chance(0.1)) {
        InjectChar(KEY_BACKSPACE);
    } else if (random_.Chance(0.5)) {
        InjectChar(random_.Between(1, 255));
    }
}
