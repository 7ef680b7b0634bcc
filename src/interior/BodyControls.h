#pragma once
// The player's held controls and mouse motion applied to the body on foot,
// once per tick. Sounds and the hand weapon are reported, not played.
#include "config/Controls.h"

class Body;

struct BodyControlResult {
    int jumpVoice = 0;     // 51..54 when the body jumped off the floor, else 0
    bool fireGun = false;  // slot 11: the hand weapon fires
};

// Walking, turning and looking move the body at once; a jump goes off once
// per press of slot 10 (releasing a ladder when climbing).
BodyControlResult applyBodyControls(Body& body, const ControlFlags& controls);

// Mouse motion in pixels turns the view (sensitivity in the settings' units)
// and swings the hand weapon for a couple of ticks.
void mouseLookOnFoot(Body& body, float dx, float dy, float sensitivity, bool invertY);
