/*
 * Supplies empty interior and handheld model lists to the catalogue.
 */
#include "ModelCatalogue.h"
std::vector<Model> interiorModels() { return {}; }
std::vector<Model> handheldModels() { return {}; }
