#pragma once
// The transform gizmo as the editor draws it: unit handles at the origin of
// the current matrix, which the caller places at dragOrigin and scales by
// the level's gizmoHandleLength. Only GL state changes.
class EditorLevel;

// The three handle lines (Y yellow, X red, Z blue; a locked axis green; no
// Z handle in texture-scale mode), then by the tool: arrow heads (move),
// boxes (scale) or arcs (rotate), and for move and scale the centre box,
// green while the free drag is held. Texturing, lighting and the depth
// test are off afterwards; the depth buffer may have been cleared.
void drawGizmo(const EditorLevel& level);
