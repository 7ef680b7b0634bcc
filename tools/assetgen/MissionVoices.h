#pragma once
#include <string>

// Speaks Commander Kyvra's orders for each campaign mission, heard when its
// briefing opens, under root/Sounds; false (with a message) when espeak-ng
// is missing or a line fails.
bool writeMissionVoices(const std::string& root);
