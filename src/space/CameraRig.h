#pragma once
// Where the space view is seen from: the chase camera behind the piloted
// ship and the seat camera inside it. Pure maths; CameraDraw.h loads the
// result into GL.
#include "math/Vector3.h"
#include "space/ShipCamera.h"

class Ship;

struct CameraView {
    Vector3 eye;
    Vector3 target;  // the point looked at
    Vector3 up;
};

// The on-foot body's pose in its ship, in interior coordinates.
struct SeatPose {
    Vector3 eye;  // body position plus its camera offset
    float yaw = 0.0f, pitch = 0.0f;              // radians
    float yawOffset = 0.0f, pitchOffset = 0.0f;  // radians
};

// Accumulated look angles of look mode (MouseType 1), radians.
struct LookAngles {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

inline constexpr float kSeatYawTurn = 1.57f;  // ships without berths face along the interior's x

// Ships with docking berths lay their interior out along their own axes
// (x to the left); others along forward, up and side.
bool hasBerths(const Ship& ship);
// A point of the ship's interior, in space.
Vector3 interiorToSpace(const Ship& ship, const Vector3& interiorPoint);

// The space view's field of view: halved while the zoom button is held.
float spaceFieldOfView(float fovSetting, bool zoomHeld);
// The chase camera is used in CameraMode 2 while piloting; the seat camera otherwise.
bool usesChaseCamera(int cameraMode, bool piloting);
// The interior is drawn around the seat in CameraMode 0 and whenever the player is not piloting.
bool drawsInterior(int cameraMode, bool piloting);

// The ship's forward, turned by the look angles in look mode.
Vector3 chaseDirection(const Ship& ship, int mouseType, const LookAngles& look);
// Behind and above a live ship looking far ahead; above and behind a dying
// one looking at it.
CameraView chaseView(const Ship& ship, const Vector3& direction);

// A pose that looks straight ahead from the ship's origin.
SeatPose forwardSeatPose(const Ship& ship);
// The seat camera; shake is the body's shake vector, applied (x25) to
// ships without berths that are not turrets while the shake amount is above 0.
CameraView seatView(const Ship& ship, const SeatPose& pose, int mouseType, const LookAngles& look,
                    float shakeAmount, const Vector3& shake);

// The same seat camera in the interior's coordinates, for the cockpit pass
// (no shake: the cockpit moves with the eye).
CameraView seatViewInInterior(const Ship& ship, const SeatPose& pose, int mouseType, const LookAngles& look);
// The pose of a pilot who has just taken the seat at the pilot marker.
SeatPose seatPoseAtPilotMarker(const Ship& ship, const Vector3& pilotMarker);

// Look mode's steering offset is reduced by what the ship turned since the
// last tick and the look angles follow; lastForward becomes forward.
void steeringOffsetUpkeep(ShipCamera& camera, LookAngles& look, const Ship& ship);
