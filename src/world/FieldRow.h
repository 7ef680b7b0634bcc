#pragma once
// One row of a level file being written: fields separated by tabs, numbers
// written the same in every locale, an optional key before the first field.
#include <ostream>
#include <string>
#include <utility>

#include "config/LineScan.h"
#include "math/Vector3.h"

class FieldRow {
public:
    FieldRow& f(float v) {
        sep();
        appendFloat(text_, v);
        return *this;
    }
    FieldRow& i(int v) {
        sep();
        appendInt(text_, v);
        return *this;
    }
    FieldRow& v(const Vector3& p) { return f(p.x).f(p.y).f(p.z); }
    // Words are written without white space, which would split them on reading.
    FieldRow& s(const std::string& word) {
        sep();
        for (char c : word) text_.push_back(c == ' ' || c == '\t' || c == '\n' || c == '\r' ? '_' : c);
        return *this;
    }
    FieldRow& raw(const std::string& text) {
        sep();
        text_ += text;
        return *this;
    }
    void writeTo(std::ostream& out) { out << text_ << '\n'; }

    explicit FieldRow(std::string key = {}) : text_(std::move(key)), first_(true), keyed_(!text_.empty()) {}

private:
    void sep() {
        if (!first_) text_.push_back('\t');
        else if (keyed_) text_.push_back(' ');
        first_ = false;
    }
    std::string text_;
    bool first_;
    bool keyed_;
};
