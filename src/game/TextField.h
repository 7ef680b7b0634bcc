#pragma once
// A bounded line of typed text (the chat line, a menu text box). Typing past
// the capacity is dropped, so the buffer can never overflow.
#include <cstddef>
#include <string>

class TextField {
public:
    explicit TextField(size_t capacity) : capacity_(capacity) {}

    const std::string& text() const { return text_; }
    size_t capacity() const { return capacity_; }

    bool append(char c) {
        if (text_.size() >= capacity_) return false;
        text_.push_back(c);
        return true;
    }
    void erase() {
        if (!text_.empty()) text_.pop_back();
    }
    void clear() { text_.clear(); }
    void assign(const std::string& text) { text_ = text.substr(0, capacity_); }

private:
    size_t capacity_;
    std::string text_;
};

// The character a key code types, or 0 when the key types nothing.
// `shift` applies the shifted symbols of a UK keyboard; letters arrive as
// upper-case codes and are lower-cased without Shift.
char characterForKey(int keyCode, bool shift);
