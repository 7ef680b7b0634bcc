// The frame's part of the level editor: the two toolbars around the canvas,
// the property boxes and one handler per command. The handlers only ask for
// paths and numbers and call the game's editor commands.
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "app/GLCanvas.h"
#include "app/MyFrame.h"
#include "app/editor/EditorDialogs.h"
#include "app/editor/EditorToolbar.h"
#include "editor/EditorTools.h"
#include "editor/PlatformList.h"
#include "game/GameWorld.h"

namespace {

constexpr const char* kLevelTitle = "Level File";
// In a file-dialog wildcard the text before '|' is what the player sees and the part after it is
// the pattern, so '*' lists every file.
constexpr const char* kLevelWildcard = "Level (*)|*";
constexpr const char* kShipTitle = "Ship File";
constexpr const char* kShipWildcard = "Ship (*)|*";
// The pattern "*.obj*" also matches names that go on after ".obj".
constexpr const char* kModelWildcard = "OBJ Model (*.obj*)|*.obj*";

}  // namespace

// --- showing and hiding ---

void MyFrame::showEditor() {
    hideEditor();  // a second F1 press builds them afresh
    // Whether an interior or a solar system is being edited decides which tools, filters and boxes
    // are built.
    const bool interior = gameWorld.editingInterior();
    commandToolbar_ = makeEditorToolbar(this, kCommandToolbarId, false);
    addEditorTools(commandToolbar_, commandTools(interior));
    // The nine property boxes come after the command tools on the same toolbar, and Realize lays
    // out the tools and boxes together once all have been added.
    propertyPanel_.addBoxes(commandToolbar_, this);
    commandToolbar_->Realize();
    // Index 0 of the vertical sizer puts the command toolbar above the sizer that holds the
    // canvas.
    rows_->Insert(0, commandToolbar_, 0, wxEXPAND);
    buildObjectToolbar();
}

void MyFrame::buildObjectToolbar() {
    const bool interior = gameWorld.editingInterior();
    // When only the object toolbar is rebuilt, the mission boxes on it are forgotten before it is
    // destroyed, so refresh and apply never reach deleted controls.
    if (objectToolbar_ != nullptr) {
        propertyPanel_.forgetMissionBoxes();
        columns_->Detach(objectToolbar_);
        objectToolbar_->Destroy();
        objectToolbar_ = nullptr;
    }
    platformNames_.clear();
    if (interior) {
        // The game writes the platform list first, so the names read back belong to the level
        // being edited. Over a solar system the list stays empty.
        gameWorld.editorWritePlatformList();
        platformNames_ = readPlatformNames(kPlatformListPath);
    }
    objectToolbar_ = makeEditorToolbar(this, kObjectToolbarId, true);
    // Over a solar system the mission boxes come first, then the tools.
    if (!interior) propertyPanel_.addMissionBoxes(objectToolbar_, this);
    addEditorTools(objectToolbar_, objectTools(interior, platformNames_));
    objectToolbar_->Realize();
    // Index 0 of the horizontal sizer places the object toolbar to the left of the canvas.
    columns_->Insert(0, objectToolbar_, 0, wxEXPAND);
    layOutCanvas();
}

void MyFrame::hideEditor() {
    // Both toolbars go with the boxes on them; the next showEditor builds
    // them for the level edited then.
    propertyPanel_.forget();
    // When no editor is shown both pointers are null, and only the layout runs.
    if (commandToolbar_ != nullptr) {
        rows_->Detach(commandToolbar_);
        commandToolbar_->Destroy();
        commandToolbar_ = nullptr;
    }
    if (objectToolbar_ != nullptr) {
        columns_->Detach(objectToolbar_);
        objectToolbar_->Destroy();
        objectToolbar_ = nullptr;
    }
    layOutCanvas();
}

void MyFrame::layOutCanvas() {
    // Layout gives the canvas its new size before the view is resized to match, and focus then
    // goes back to the canvas so keys reach the game rather than a toolbar.
    Layout();
    canvas->resizeView();
    canvas->SetFocus();
}

// --- the property boxes ---

void MyFrame::refreshPropertyPanel() { propertyPanel_.refresh(gameWorld.editorPropertyTable()); }

void MyFrame::applyPropertyPanel() { propertyPanel_.apply(gameWorld.editorPropertyTable()); }

void MyFrame::openSelectionFilterPopup() {
    wxMenu popup;
    // The items depend on the kind of level. Choosing one sends its id as a menu event, and the
    // event table's range hands it to onEditorCommand.
    for (const EditorTool& item : filterItems(gameWorld.editingInterior()))
        popup.Append(item.id, wxString::FromUTF8(item.label));
    // PopupMenu blocks until the menu closes, so a menu on the stack lives long enough.
    PopupMenu(&popup);
}

// --- the commands ---

void MyFrame::onEditorCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    switch (id) {
        case ToolSave: saveLevel(); break;
        case ToolLoad: loadLevel(); break;
        case ToolParentOrDockingStation: parentOrDockingStation(); break;
        case ToolAddNode: gameWorld.editorAddNode(); break;
        case ToolAddEdge: gameWorld.editorLinkNodes(); break;
        case ToolAddGunMarker: gameWorld.editorAddGunMarker(); break;
        case ToolAddExhaustMarker: gameWorld.editorAddExhaustMarker(); break;
        case ToolAddShip: addShip(); break;
        case ToolAddBillboard: addBillboard(); break;
        case ToolAddLight: gameWorld.editorAddLight(1); break;
        case ToolAddLightBloom: gameWorld.editorAddLight(2); break;
        case ToolAddPlanet: addPlanet(); break;
        case ToolAddNebulae: addNebula(); break;
        case ToolAddTrigger: gameWorld.editorAddTrigger(); break;
        case ToolSaveShip: saveShip(); break;
        case ToolMove: gameWorld.editorSetTransformMode(1); break;
        case ToolScaleLevel: scaleLevel(); break;
        case ToolScale: gameWorld.editorSetTransformMode(2); break;
        case ToolTextureScale: gameWorld.editorSetTransformMode(3); break;
        case ToolRotate: gameWorld.editorSetTransformMode(4); break;
        case ToolAddPickup: addPickUp(); break;
        case ToolAddEnemy: addEnemy(); break;
        case ToolSaveEnemy: saveEnemy(); break;
        case ToolAddPlatform: addPlatformModel(); break;
        default:
            // Filter ids become 0-based indexes: ToolFirstFilter gives 0 and the next id gives 1.
            if (id >= ToolFirstFilter && id <= ToolLastFilter) gameWorld.editorSetPickFilter(id - ToolFirstFilter);
            else if (id >= ToolFirstPlatform && id <= ToolLastPlatform) addPlatform(id);
            break;
    }
    // Dialogs and toolbar clicks take the keyboard focus, so it is returned to the canvas after
    // every command.
    canvas->SetFocus();
}

void MyFrame::saveLevel() {
    if (const auto path = chooseFileToSave(this, kLevelTitle, kLevelWildcard)) gameWorld.editorSaveLevel(*path);
}

void MyFrame::loadLevel() {
    const auto path = chooseFileToOpen(this, kLevelTitle, kLevelWildcard);
    if (!path) return;
    gameWorld.editorLoadLevel(*path);
    // The loaded level can be of another kind or bring other platforms, so the object toolbar is
    // rebuilt, while the command toolbar stays as it is.
    buildObjectToolbar();
}

void MyFrame::addShip() {
    if (const auto path = chooseFileToOpen(this, kShipTitle, kShipWildcard)) gameWorld.editorAddShip(*path);
}

void MyFrame::saveShip() {
    if (const auto path = chooseFileToSave(this, kShipTitle, kShipWildcard)) gameWorld.editorSaveShip(*path);
}

void MyFrame::addBillboard() {
    if (const auto path = chooseFileToOpen(this, kShipTitle, kShipWildcard)) gameWorld.editorAddBillboard(*path);
}

void MyFrame::addPlanet() {
    if (const auto path = chooseFileToOpen(this, "Planet File", "Planet (*)|*")) gameWorld.editorAddPlanet(*path);
}

void MyFrame::addNebula() {
    if (const auto v = askNebula(this)) gameWorld.editorAddNebula(v->count, v->puffSize, v->radiusXZ, v->radiusY);
}

// The same tool is the docking export inside and a berth outside.
void MyFrame::parentOrDockingStation() {
    // Over a solar system no dialog appears and the berth is added directly.
    if (!gameWorld.editingInterior()) {
        gameWorld.editorAddBerth();
        return;
    }
    if (const auto path = chooseFileToOpen(this, kLevelTitle, "Ship File (*)|*"))
        gameWorld.editorExportDockingGeometry(*path);
}

void MyFrame::addPlatformModel() {
    const auto path = chooseFileToOpen(this, "Platform File", kModelWildcard);
    // The method stops if the dialog is cancelled or the import fails, so only a model that was
    // imported is added to the platform list.
    if (!path || !gameWorld.editorImportModel(*path)) return;
    // If the append fails, the player gets a message and the toolbar is still rebuilt.
    if (!appendPlatformModel(kPlatformListPath, *path))
        gameWorld.addMessage(std::string("Could not add the model to ") + kPlatformListPath);
    // The rebuild writes and reads the platform list again, so a button for the new model appears.
    buildObjectToolbar();
}

void MyFrame::addPickUp() {
    if (const auto path = chooseFileToOpen(this, "Pickup File", kModelWildcard)) gameWorld.editorAddPickUp(*path);
}

void MyFrame::addEnemy() {
    if (const auto path = chooseFileToOpen(this, "Pickup File", "Enemy (*.*)|*.*")) gameWorld.editorAddEnemy(*path);
}

void MyFrame::saveEnemy() {
    // The save dialog opens in the Enemies folder under the working folder.
    if (const auto path = chooseFileToSave(this, kShipTitle, "Enemy (*)|*", "Enemies")) gameWorld.editorSaveEnemy(*path);
}

void MyFrame::scaleLevel() {
    if (const auto factor = askLevelScale(this)) gameWorld.editorScaleLevel(*factor);
}

// The index is the id's distance from ToolAddPlatform; for example ToolAddPlatform + 3 gives 3.
void MyFrame::addPlatform(int id) { gameWorld.editorAddPlatform(id - ToolAddPlatform); }
