/*
 * Each ship's update is bracketed by before and after. after remembers a due ship whose mode
 * changed, and chosen falls back to the due ship that has been quiet longest.
 */
#include "space/AiReportChoice.h"

#include "space/Ship.h"

namespace {
bool dueForReport(const Ship& ship) { return ship.aiControlled != 0 && ship.aiQuietTicks > 0 && ship.deathTimer == 0; }
}  // namespace

AiReportChoice::Before AiReportChoice::before(const Ship& ship) const { return {dueForReport(ship), ship.aiMode}; }

void AiReportChoice::after(Ship& ship, const Before& before) {
    if (!before.due || ship.aiMode == before.aiMode) return;
    const bool fightsPlayer = player_ != nullptr && (ship.target == player_ || player_->target == &ship);
    // The first changed ship is kept unless a later one fights the player; that one replaces it.
    if (changed_ == nullptr || fightsPlayer) changed_ = &ship;
}

Ship* AiReportChoice::chosen(const std::vector<std::unique_ptr<Ship>>& ships) const {
    if (changed_ != nullptr) return changed_;
    Ship* quietest = nullptr;
    for (const auto& ship : ships)
        if (dueForReport(*ship) && (quietest == nullptr || ship->aiQuietTicks > quietest->aiQuietTicks))
            quietest = ship.get();
    return quietest;
}
