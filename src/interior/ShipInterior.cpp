#include "interior/ShipInterior.h"

void ShipInterior::update(bool /*editorActive*/) {}
bool ShipInterior::selectionChanged() { return false; }
