#pragma once
// The on-screen message list: at most nine lines, the oldest dropped when a
// tenth arrives or when the timer runs out.
#include <array>
#include <string>

class MessageList {
public:
    static constexpr int kCapacity = 10;     // slots
    static constexpr int kMaxShown = 9;      // messages kept
    static constexpr int kLifetime = 200;    // ticks after the previous one left
    static constexpr size_t kMaxLength = 254;

    void add(const std::string& text, bool highlight = false);
    // Once per tick: drops the oldest message when the timer reaches 0.
    void tick();
    void clear();

    int count() const { return count_; }
    int timer() const { return timer_; }
    const std::string& text(int i) const { return texts_[i]; }
    bool highlighted(int i) const { return highlights_[i]; }

private:
    void dropOldest();

    std::array<std::string, kCapacity> texts_;
    std::array<bool, kCapacity> highlights_{};
    int count_ = 0;
    int timer_ = 0;
};
