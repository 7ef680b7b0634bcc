#pragma once
// The editor's two toolbars as data: which tools each shows for the level
// being edited, in order, with the texts the player sees. The window shell
// turns these rows into buttons and sends their ids back as commands.
#include <string>
#include <vector>

// Command ids: the toolbar buttons, the selection-filter popup and the
// platform buttons share one range.
enum EditorToolId : int {
    ToolSave = 0,
    ToolLoad = 1,
    ToolParentOrDockingStation = 2,  // interior: export a ship's docking geometry; space: a berth
    ToolAddNode = 3,
    ToolAddEdge = 4,
    ToolAddGunMarker = 5,
    ToolAddExhaustMarker = 6,
    ToolAddShip = 7,
    ToolAddBillboard = 8,
    ToolAddLight = 9,
    ToolAddLightBloom = 10,
    ToolAddPlanet = 11,
    ToolAddNebulae = 12,
    ToolAddTrigger = 13,
    ToolSaveShip = 14,
    ToolMove = 15,
    ToolScaleLevel = 16,
    ToolScale = 17,
    ToolTextureScale = 18,
    ToolRotate = 19,
    ToolFirstFilter = 20,  // the popup's items, 20 + filter
    ToolLastFilter = 26,
    ToolAddPickup = 27,
    ToolAddEnemy = 28,
    ToolSaveEnemy = 29,
    ToolAddPlatform = 30,
    ToolFirstPlatform = 31,  // platform i (from 0) is 31 + i
    ToolLastPlatform = 48,   // the last platform button that does something
};

inline constexpr int kCommandToolbarId = 500;
inline constexpr int kObjectToolbarId = 501;

// Which built-in picture a tool shows; the shell picks the icon.
enum class ToolIcon { Save, Open, Add, SaveAs, Tool, Light, Marker, Link, Scale, Platform };

struct EditorTool {
    int id;
    std::string label;
    std::string shortHelp;
    std::string longHelp;
    ToolIcon icon;
};

// The command toolbar's buttons (the property boxes follow them).
std::vector<EditorTool> commandTools(bool interior);
// The selection-filter popup's items, id 20 + the filter they choose; a
// solar system has no blooms, pick-ups or enemies to choose.
std::vector<EditorTool> filterItems(bool interior);
// The object toolbar's buttons; an interior ends with one button per
// platform model name.
std::vector<EditorTool> objectTools(bool interior, const std::vector<std::string>& platformNames);
