#pragma once
// The editor's operations on an interior: copy and paste of the selection,
// duplicating and deleting the selected object, and the operations on the
// whole interior (swapping two axes, scaling) and on one platform (re-fit).
class ShipInterior;

// copyList := the selection, in order.
void copySelection(ShipInterior& level);
// Every copied object is duplicated in order; the selection is then the
// source objects again (the copies lie under them), so a drag moves the
// sources off their copies and the same objects can be pasted again.
void pasteSelection(ShipInterior& level);
// A copy of the selected object on top of it. True when one was made.
bool duplicateSelected(ShipInterior& level);
// Removes the selected platform, light, glow, enemy or pick-up; markers
// stay. True when something was removed.
bool deleteSelected(ShipInterior& level);

// Exchanges x and z of every table model's vertices, of the platforms and
// of the seat and exit markers; platforms are then re-fitted.
void swapInteriorAxes(ShipInterior& level);
// Scales the platforms (size and place) and the seat and exit markers' places.
void scaleInterior(ShipInterior& level, float factor);
// The selected platform after its values changed: box and collision again.
void refitSelectedPlatform(ShipInterior& level);
