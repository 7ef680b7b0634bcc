#include "world/MissionFields.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "config/LineScan.h"

MissionFields::MissionFields(std::string_view text) {
    const size_t lastTab = text.rfind('\t');
    if (lastTab != std::string_view::npos) {
        afterLastTab_ = text.substr(lastTab + 1);
        while (!afterLastTab_.empty() && isBlank(afterLastTab_.back())) afterLastTab_.remove_suffix(1);
    }
    // Leading blanks before the first field are not an empty field.
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos) tab = text.size();
        std::string_view field = text.substr(start, tab - start);
        bool any = false;
        size_t p = 0;
        while (p < field.size()) {
            while (p < field.size() && isBlank(field[p])) ++p;
            size_t e = p;
            while (e < field.size() && !isBlank(field[e])) ++e;
            if (e > p) {
                tokens_.emplace_back(field.substr(p, e - p));
                any = true;
            }
            p = e;
        }
        // An empty field between tabs is an empty text; one at the line's
        // end is only trailing white space.
        if (!any && tab < text.size()) tokens_.emplace_back();
        start = tab + 1;
    }
}

bool MissionFields::f(float& out) {
    if (!ok_ || next_ >= tokens_.size()) return ok_ = false;
    std::string_view t = tokens_[next_];
    float value = 0.0f;
    if (!scanFloat(t, value)) return ok_ = false;
    ++next_;
    out = value;
    return true;
}

bool MissionFields::i(int& out) {
    if (!ok_ || next_ >= tokens_.size()) return ok_ = false;
    std::string_view t = tokens_[next_];
    int value = 0;
    if (!scanInt(t, value)) return ok_ = false;
    ++next_;
    out = value;
    return true;
}

bool MissionFields::v(Vector3& out) {
    Vector3 r = out;
    const bool all = f(r.x) && f(r.y) && f(r.z);
    // A short vector keeps what was read, as a conversion that stops does.
    out = r;
    return all;
}

bool MissionFields::s(std::string& out, size_t maxLength) {
    if (!ok_ || next_ >= tokens_.size()) return ok_ = false;
    out = tokens_[next_++].substr(0, maxLength);
    return true;
}
