/*
 * Holds messages oldest first in ten fixed slots, and each drop restarts the timer, so tick
 * empties a full list one message every kLifetime ticks.
 */
#include "game/MessageList.h"

void MessageList::add(const std::string& text, bool highlight) {
    // count_ never exceeds nine between calls, so slot nine is free for the newcomer before the
    // trim.
    texts_[count_] = text.substr(0, kMaxLength);
    highlights_[count_] = highlight;
    ++count_;
    while (count_ > kMaxShown) dropOldest();
    timer_ = kLifetime;
}

void MessageList::tick() {
    if (timer_ <= 0) return;
    if (--timer_ == 0 && count_ > 0) dropOldest();
}

void MessageList::clear() {
    for (auto& t : texts_) t.clear();
    highlights_.fill(false);
    count_ = 0;
    timer_ = 0;
}

void MessageList::dropOldest() {
    for (int i = 0; i + 1 < kCapacity; ++i) {
        texts_[i] = std::move(texts_[i + 1]);
        highlights_[i] = highlights_[i + 1];
    }
    texts_[kCapacity - 1].clear();
    highlights_[kCapacity - 1] = false;
    --count_;
    timer_ = kLifetime;
}
