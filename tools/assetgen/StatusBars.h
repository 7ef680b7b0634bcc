#pragma once
// The on-foot status bars: health (red-orange) and shield (blue), tall
// pictures the head-up display stretches to the current value.
#include <string>

bool writeStatusBars(const std::string& root);
