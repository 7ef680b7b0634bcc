#include "audio/SoundCatalogue.h"

namespace sound {

const EffectEntry kEffects[kEffectCount] = {
    {"Sounds/subtle_tech_rollover_07.ogg", true, false, 1.0f, 1.0f},    // menu item highlighted
    {"Sounds/subtle_tech_rollover_08.ogg", true, false, 1.0f, 1.0f},    // menu item left
    {"Sounds/Plinq Engine Loop.ogg", true, true, 0.7f, 0.3f},           // piloted ship's engine
    {"Sounds/Plinq Ship laser Blue 2.ogg", false, false, 1.0f, 1.0f},   // ordinary laser fire
    {"Sounds/Plinq Ship Laser Red 2.ogg", false, false, 1.0f, 1.0f},    // player's second laser set
    {"Sounds/Plinq Valkor Cannon Yellow.ogg", false, false, 1.0f, 1.0f},// alien laser fire
    {"Sounds/laser_explosion.ogg", true, false, 1.0f, 1.0f},            // bolt hits a hull
    {"Sounds/Plinq Laser Colide Shield.ogg", false, false, 1.0f, 1.0f}, // bolt hits a shield
    {nullptr, false, false, 1.0f, 1.0f},
    {nullptr, false, false, 1.0f, 1.0f},
    {nullptr, false, false, 1.0f, 1.0f},
    {"Sounds/metal_big_impact_10.ogg", true, false, 1.0f, 1.0f},        // collisions
    {"Sounds/Plinq Small Ship Explosion.ogg", true, false, 1.0f, 1.0f}, // a ship is destroyed
    {"Sounds/Plinq Capitol Explosion 1.ogg", true, false, 1.0f, 1.0f},  // a station is destroyed
    {"Sounds/gun_38special_01.ogg", true, false, 1.0f, 1.0f},           // chain gun, enemy shots
    {"Sounds/plasmaGun.ogg", true, false, 1.0f, 1.0f},                  // laser pistol, plasma gun
    {"Sounds/beep_simple_10.ogg", true, false, 1.0f, 1.0f},             // missile lock
    {"Sounds/missile_launch.ogg", true, false, 1.0f, 1.0f},             // missile launch
    {"Sounds/pickup_01.ogg", true, false, 1.0f, 1.0f},                  // item picked up
};

const char* const kVoiceFiles[kVoiceLineCount] = {
    // channel 0: the commander
    "kyvra_success1.ogg", "kyvra_success2.ogg", "kyvra_success3.ogg",
    "kyvra_fail1.ogg", "kyvra_fail2.ogg", "kyvra_fail3.ogg",
    // channel 1: the ship's computer
    "computer_warning1.ogg", "computer_warning2.ogg", "computer_warning3.ogg",
    // channel 2: the wingman
    "blewaway1.ogg", "blewaway2.ogg",
    "niceshot1.ogg", "niceshot2.ogg", "niceshot3.ogg",
    "toast1.ogg", "toast2.ogg",
    "greatshot1.ogg", "greatshot2.ogg", "greatshot3.ogg", "greatshot5.ogg",
    "spacetrash1.ogg", "spacetrash1.ogg",
    "wasted1.ogg", "wasted2.ogg", "wasted3.ogg",
    "enemyahead1.ogg", "enemyahead2.ogg",
    "upahead1.ogg", "upahead2.ogg", "upahead3.ogg",
    nullptr, nullptr,
    "inrange1.ogg", "inrange2.ogg",
    "onsix.ogg", "ontail.ogg",
    "onleft1.ogg", "onleft2.ogg", "onleft3.ogg", "onleft4.ogg",
    "onright1.ogg", "onright2.ogg", "onright3.ogg",
    "itmissed1.ogg", "itmissed2.ogg",
    "missilemiss1.ogg", "missilemiss2.ogg",
    // channel 3: the player on foot
    "DEATH1.ogg", "DEATH2.ogg", "DEATH3.ogg", "DEATH4.ogg",
    "jump1.ogg", "jump2.ogg", "jump3.ogg", "jump4.ogg",
    "PAIN1.ogg", "PAIN2.ogg", "PAIN3.ogg", "PAIN4.ogg", "PAIN5.ogg", "PAIN6.ogg",
};

}  // namespace sound
