#pragma once
// The solar system as the editor shows it: the ships with the selection
// fading in and out, the parent for docking in yellow, billboards, planets
// at home, nebulae, triggers as pulsing spheres, mission nodes and their
// links, the sun, light icons, every ship's berths, guns and exhausts as
// markers, and the gizmo at the selection. Reads the level; the frame step
// has already placed what moves (LevelEditor::frameStep).
class SolarSystem;
struct EditorPass;

// With the camera set. The scenery must have been prepared for drawing.
void drawSolarSystemEditor(SolarSystem& level, const EditorPass& pass);
