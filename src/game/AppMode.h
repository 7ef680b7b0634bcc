#pragma once
// Which phase the program is in. One process-wide integer; the game flow
// changes it through the pointer GameWorld keeps.
#include <cstdint>

enum AppModeValue : int32_t {
    Startup = -1,
    Loading = 0,
    TitleMenu = 1,
    Playing = 2,
    MissionMap = 3,
    StoryCrawl = 4,
    MissionBriefing = 5,
    CreditsCrawl = 6,
};

extern int32_t AppMode;
