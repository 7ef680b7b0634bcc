#pragma once
// Which AI ship this client reports to the other players next. Every client
// runs the AI of its system's AI ships; to keep the copies together each
// reports one at a time in its state. Only a ship no state has arrived for
// lately can be reported; one whose mode just changed comes first, above
// all when it fights the player, else the one quiet the longest.
#include <memory>
#include <vector>

class Ship;

class AiReportChoice {
public:
    // What a ship was before its update.
    struct Before {
        bool due = false;  // AI-controlled and quiet for a while
        int aiMode = 0;
    };

    explicit AiReportChoice(const Ship* playerShip) : player_(playerShip) {}

    Before before(const Ship& ship) const;
    void after(Ship& ship, const Before& before);
    // The ship chosen by the updates, or the AI ship quiet the longest
    // (the first of equals); null when no AI ship is due.
    Ship* chosen(const std::vector<std::unique_ptr<Ship>>& ships) const;

private:
    const Ship* player_;
    Ship* changed_ = nullptr;
};
