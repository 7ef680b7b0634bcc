#pragma once
// The interior as the editor shows it: every platform (the selected ones
// fading in and out, ladders pink, invisible ones faint), pick-ups, enemies
// at home with the selected ones fading and their guns as markers, blooms
// with a red mark, the ship's outside model when shown, light icons, the
// docking areas, the pilot seat and the exit as marker boxes, and the gizmo
// at the selection. Reads the interior; the frame step has placed what
// moves (LevelEditor::frameStep).
class ShipInterior;
struct EditorPass;

// With the camera set.
void drawInteriorEditor(ShipInterior& interior, const EditorPass& pass);
