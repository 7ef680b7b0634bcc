#include "ModelCatalogue.h"
std::vector<Model> capitalModels() { return {}; }
std::vector<Model> alienModels() { return {}; }
std::vector<Model> sceneryModels() { return {}; }
std::vector<Model> interiorModels() { return {}; }
std::vector<Model> handheldModels() { return {}; }
