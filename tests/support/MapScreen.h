#pragma once
// Finding the campaign map's nodes in a screenshot of the real program: the
// player's node wears a yellow ring, and every node is a red marker.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "support/GameProcess.h"

// The briefing and the crawls sit on a dark blue background; the map and
// the play view do not.
inline bool darkBlueScreen(const Screenshot& shot) {
    int count = 0, total = 0;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4, ++total) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[0] < 20 && p[1] < 20 && p[2] >= 15 && p[2] <= 100) ++count;
        }
    return total > 0 && count > total / 2;
}

struct ScreenPoint {
    int x = 0, y = 0;
};

// Centres of the red node markers, each a patch of red pixels.
inline std::vector<ScreenPoint> redMarkers(const Screenshot& shot) {
    const auto red = [&](int x, int y) {
        const uint8_t* p = shot.pixel(x, y);
        return p[0] > 120 && p[1] < 60 && p[2] < 60;
    };
    std::vector<ScreenPoint> markers;
    std::vector<bool> seen(static_cast<size_t>(shot.width) * shot.height, false);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (seen[size_t(y) * shot.width + x] || !red(x, y)) continue;
            // Flood the patch, joining red pixels up to two apart.
            std::vector<ScreenPoint> stack{{x, y}};
            seen[size_t(y) * shot.width + x] = true;
            long sx = 0, sy = 0, n = 0;
            while (!stack.empty()) {
                const ScreenPoint q = stack.back();
                stack.pop_back();
                sx += q.x;
                sy += q.y;
                ++n;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = q.x + dx, ny = q.y + dy;
                        if (nx < 0 || ny < 0 || nx >= shot.width || ny >= shot.height) continue;
                        if (seen[size_t(ny) * shot.width + nx] || !red(nx, ny)) continue;
                        seen[size_t(ny) * shot.width + nx] = true;
                        stack.push_back({nx, ny});
                    }
            }
            if (n >= 20) markers.push_back({static_cast<int>(sx / n), static_cast<int>(sy / n)});
        }
    return markers;
}

// The marker nearest to `from` other than the one at `from` itself.
inline std::optional<ScreenPoint> nearestOtherMarker(const Screenshot& shot, ScreenPoint from) {
    std::optional<ScreenPoint> best;
    double bestDistance = 0.0;
    for (const ScreenPoint& m : redMarkers(shot)) {
        const double d = std::hypot(m.x - from.x, m.y - from.y);
        if (d < 25.0) continue;  // pieces of the same marker, split by its ring
        if (!best || d < bestDistance) {
            best = m;
            bestDistance = d;
        }
    }
    return best;
}

// The player's node: the red marker with the yellow ring round it.
inline std::optional<ScreenPoint> playerNode(const Screenshot& shot) {
    std::optional<ScreenPoint> best;
    int bestCount = 20;  // a ring has far more than this
    for (const ScreenPoint& m : redMarkers(shot)) {
        int yellow = 0;
        for (int y = std::max(0, m.y - 22); y < std::min(shot.height, m.y + 23); ++y)
            for (int x = std::max(0, m.x - 22); x < std::min(shot.width, m.x + 23); ++x) {
                const uint8_t* p = shot.pixel(x, y);
                if (p[0] > 200 && p[1] > 180 && p[2] < 160 && p[0] - p[2] > 80) ++yellow;
            }
        if (yellow > bestCount) {
            best = m;
            bestCount = yellow;
        }
    }
    return best;
}
