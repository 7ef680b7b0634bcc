#pragma once
// The fields of one mission line. A tab separates fields and an empty field
// between two tabs keeps its place; inside a field any white space separates
// numbers, as hand-written files use spaces.
#include <string>
#include <string_view>
#include <vector>

#include "math/Vector3.h"

class MissionFields {
public:
    explicit MissionFields(std::string_view text);

    // Each reader fails once the fields run out or a field is not a number;
    // the value is then left alone, like a scanf conversion that stops.
    bool f(float& out);
    bool i(int& out);
    bool v(Vector3& out);
    // One word (at most maxLength characters kept).
    bool s(std::string& out, size_t maxLength);
    // The text after the last tab, spaces kept; empty without a tab.
    std::string_view afterLastTab() const { return afterLastTab_; }
    bool ok() const { return ok_; }

private:
    std::vector<std::string> tokens_;
    size_t next_ = 0;
    bool ok_ = true;
    std::string_view afterLastTab_;
};
