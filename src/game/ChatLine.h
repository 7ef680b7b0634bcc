#pragma once
// The chat line under the messages: whether it is open, what is typed, and
// the caret's blink.
#include <cstddef>
#include <cstdint>

#include "game/TextField.h"

struct ChatLine {
    static constexpr size_t kCapacity = 254;  // characters

    bool active = false;
    TextField text{kCapacity};
    int32_t caretCounter = 0;  // drawn frames while the line is open
};
