/*
 * Builds, as plain rows, the buttons of the command toolbar, the object toolbar and the
 * selection-filter popup. Each function picks its set by whether an interior or a solar system is
 * being edited. Each row carries an id from the shared EditorToolId range, a label, short and long
 * help and an icon. The order of the rows is the order the buttons appear. Platform buttons are
 * made last, one per model name, with ids counted up from ToolFirstPlatform.
 */
#include "editor/EditorTools.h"

#include "editor/PlatformList.h"

namespace {

// One help text shared by several buttons in both toolbars, kept in one place so they all show the
// same words.
constexpr const char* kAddPlatformHelp = "Open and Add a Platform Object!";

}  // namespace

// Save and Load always come first, then the add and save buttons for the edited kind, then the
// transform tools. Either way there are ten rows: an interior adds four buttons plus Texture
// Scale, a solar system adds five.
std::vector<EditorTool> commandTools(bool interior) {
    std::vector<EditorTool> tools{
        {ToolSave, "Save", "Save Level", "Save the Level to disk", ToolIcon::Save},
        {ToolLoad, "Load", "Load Level", "Load the level from disk!", ToolIcon::Open},
    };
    if (interior) {
        tools.push_back({ToolAddPlatform, "Add Platform", "Add Platform", kAddPlatformHelp, ToolIcon::Platform});
        tools.push_back({ToolAddPickup, "Add Pickup", "Add Pickup", "Open and Add a Pickup Object!", ToolIcon::Add});
        tools.push_back({ToolAddEnemy, "Add Enemy", "Add Enemy", "Open and Add an Enemy Object!", ToolIcon::Add});
        tools.push_back({ToolSaveEnemy, "Save Enemy", "Save Enemy", "Save an Enemy Object!", ToolIcon::SaveAs});
    } else {
        // Ship, planet and the ship-saving buttons reuse the platform help text.
        tools.push_back({ToolAddShip, "Add Ship", "Add Ship", kAddPlatformHelp, ToolIcon::Add});
        tools.push_back({ToolSaveShip, "Save Ship", "Save Ship", kAddPlatformHelp, ToolIcon::SaveAs});
        tools.push_back({ToolAddBillboard, "Add Billboard", "Add Ship", "Open and Add a Space Billboard!", ToolIcon::Add});
        tools.push_back({ToolAddPlanet, "Add Planet", "Add Planet", kAddPlatformHelp, ToolIcon::Add});
        tools.push_back({ToolAddNebulae, "Add Nebulae", "Add Nebulae", "Add a nebulae to the scene", ToolIcon::Add});
    }
    tools.push_back({ToolMove, "Move Tool", "Move Tool", "Select Move Tool", ToolIcon::Tool});
    tools.push_back({ToolScale, "Scale Tool", "Scale Tool", "Select Scale Tool", ToolIcon::Tool});
    // The texture-scale tool exists only inside an interior and sits between Scale and Rotate, so
    // the tools' positions differ between the two toolbars while their ids do not.
    if (interior)
        tools.push_back({ToolTextureScale, "Texture Scale Tool", "Scale Tool", "Select Texture Scale Tool", ToolIcon::Tool});
    tools.push_back({ToolRotate, "Rotate Tool", "Scale Tool", "Select Rotate Tool", ToolIcon::Tool});
    return tools;
}

// A solar system gets a fixed list of seven buttons. An interior gets six fixed buttons and then
// one per name, so three names make nine rows.
std::vector<EditorTool> objectTools(bool interior, const std::vector<std::string>& platformNames) {
    if (!interior) {
        return {
            {ToolAddLight, "Add Light", "Add Light", "Add Light!", ToolIcon::Light},
            {ToolAddNode, "Add Node", "Add Entrance", "Add Entrance!", ToolIcon::Add},
            {ToolAddEdge, "Add Edge", "Add Entrance", "Add Entrance!", ToolIcon::Link},
            {ToolAddTrigger, "Add Trigger", "Add Trigger Area", "Add Trigger!", ToolIcon::Add},
            {ToolParentOrDockingStation, "Add Docking Station", "Add Entrance", "Add Entrance!", ToolIcon::Marker},
            {ToolAddGunMarker, "Add Gun Marker", "Add Gun Area", "Add Entrance!", ToolIcon::Marker},
            {ToolAddExhaustMarker, "Add Exhaust Marker", "Add Exhaust Area", "Add Exhaust!", ToolIcon::Marker},
        };
    }
    // The same id ToolParentOrDockingStation is labelled "Parent" here and "Add Docking Station"
    // in space; the command handler decides what it does.
    std::vector<EditorTool> tools{
        {ToolParentOrDockingStation, "Parent", "Add Entrance", "Add Entrance!", ToolIcon::Open},
        {ToolAddLight, "Add Light", "Add LIGHT", "Add a light to the scene", ToolIcon::Light},
        {ToolAddLightBloom, "Add Light Bloom", "Add LIGHT", "Add a light bloom to the scene", ToolIcon::Light},
        {ToolScaleLevel, "Scale Level", "Scale Level", "Scale The Entire Level", ToolIcon::Scale},
        {ToolAddGunMarker, "Add Gun Marker", "Add Gun Area", "Add Entrance!", ToolIcon::Marker},
        {ToolAddExhaustMarker, "Add Exhaust Marker", "Add Exhaust Area", "Add Exhaust!", ToolIcon::Marker},
    };
    // Every line gets a button; past the last platform id they do nothing.
    for (size_t i = 0; i < platformNames.size(); ++i) {
        // The button text comes from platformButtonName and is used as both the label and the
        // short help.
        const std::string name = platformButtonName(platformNames[i]);
        // Ids follow the name's index: the first name is 31, the third is 33.
        tools.push_back({ToolFirstPlatform + static_cast<int>(i), name, name, kAddPlatformHelp, ToolIcon::Platform});
    }
    return tools;
}

std::vector<EditorTool> filterItems(bool interior) {
    const auto item = [](int filter, const char* label) {
        // The label doubles as all three texts, and the id is ToolFirstFilter plus the filter
        // number, so "Markers" is 24 in both lists.
        return EditorTool{ToolFirstFilter + filter, label, label, label, ToolIcon::Tool};
    };
    // Filter 3 is skipped, so the space items are ids 20, 21, 22 and 24, and each keeps the same
    // filter number as in an interior.
    if (!interior) return {item(0, "All"), item(1, "Ships"), item(2, "Triggers"), item(4, "Markers")};
    return {item(0, "All"),     item(1, "Platforms"), item(2, "Lights"), item(3, "Blooms"),
            item(4, "Markers"), item(5, "Pickup"),    item(6, "Enemies")};
}
