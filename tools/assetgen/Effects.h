#pragma once
#include <string>

// Synthesises every sound-bank effect file under root/Sounds; false on any failure.
bool writeSoundEffects(const std::string& root);
