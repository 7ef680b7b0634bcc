#pragma once
// The pointer's display counter: each hide takes one off, each show adds
// one, and the pointer is visible while the counter is not negative. Calls
// that do not balance leave the pointer hidden until a later show.

class PointerCounter {
public:
    // Both return whether the pointer is now visible.
    bool show() { return ++counter_ >= 0; }
    bool hide() { return --counter_ >= 0; }
    bool visible() const { return counter_ >= 0; }
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};
