#pragma once
#include <string>

// Speaks every voice line and mission voice under root/Sounds through
// espeak-ng; false (with a clear message) when espeak-ng is missing or a
// line fails.
bool writeVoiceLines(const std::string& root);
