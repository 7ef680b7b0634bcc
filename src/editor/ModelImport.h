#pragma once
// Bringing a model a level designer made into the interior being edited:
// the model, its material files and their textures are copied into
// "Models/" (each file replaced whole), the model takes the next slot of
// the interior's model table, and a platform is placed with it. No GL is
// needed; with graphics on, the model is compiled as it loads.
#include <string>

class ShipInterior;

struct ModelImport {
    bool newModel = false;  // loaded into a new slot of the model table
    bool placed = false;    // a platform was added
    std::string message;    // what to tell the user; empty when all went well
};

// Refused, with nothing copied, when the model cannot be read, holds no
// usable triangle, or names a material file or a texture outside its
// folder ("../" or an absolute path), and when the model table is full.
// A model whose name is already in the table is placed again, not loaded.
ModelImport importModel(ShipInterior& interior, const std::string& path);
