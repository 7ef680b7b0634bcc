#pragma once
// Where a player clicks in the program's default 950 x 650 window: the
// centres of the single-player menu's rows (x 0.5; y 0.6 .. 0.2), of save
// slot 1's box, and of the briefing's "Launch" button.
inline constexpr int kMenuX = 475, kSinglePlayerY = 260, kNewGameY = 325, kSaveGameY = 390, kLoadGameY = 455;
inline constexpr int kSlot1X = 456, kSlot1Y = 325;
inline constexpr int kLaunchX = 700, kLaunchY = 614;
