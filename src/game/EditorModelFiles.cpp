// The editor's two model commands, which work on the interior only; what
// came of them goes to the message list.
#include "editor/DockingExport.h"
#include "editor/ModelImport.h"
#include "game/GameWorld.h"

bool GameWorld::editorImportModel(const std::string& path) {
    if (!editorActive || !editorScene().editsInterior) {
        addMessage("Models are imported into an interior: walk inside first");
        return false;
    }
    const ModelImport result = importModel(interior, path);
    if (!result.message.empty()) addMessage(result.message);
    return result.newModel;
}

bool GameWorld::editorExportDockingGeometry(const std::string& shipFilePath) {
    if (!editorActive || !editorScene().editsInterior) {
        addMessage("Docking geometry is exported into an interior: walk inside first");
        return false;
    }
    const DockingExport result = exportDockingGeometry(interior, shipFilePath);
    addMessage(result.message);
    return result.written;
}
