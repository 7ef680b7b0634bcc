#include "game/BriefingText.h"

#include <algorithm>

std::string revealedBriefingLine(const BriefingLines& lines, int index, int revealed) {
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    long left = revealed;
    for (int i = 0; i < index && left > 0; ++i) left -= static_cast<long>(lines[static_cast<size_t>(i)].size());
    if (left <= 0) return {};
    const std::string& line = lines[static_cast<size_t>(index)];
    return line.substr(0, static_cast<size_t>(std::min<long>(left, static_cast<long>(line.size()))));
}
