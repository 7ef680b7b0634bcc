#pragma once
// The generated models, grouped by kind; each group lives in its own file.
#include <vector>

#include "ObjWriter.h"

std::vector<Model> fighterModels();   // small craft: fighters, missile, turret
std::vector<Model> capitalModels();   // carrier, stations, arena, satellite, billboard
std::vector<Model> alienModels();     // alien fighter, heavy ship and satellite
std::vector<Model> sceneryModels();   // rocks, ice, planet shells, spheres, markers, flame
std::vector<Model> interiorModels();  // walkable kit pieces, cockpit, terminal
std::vector<Model> handheldModels();  // hand weapons, pick-ups, on-foot enemies
