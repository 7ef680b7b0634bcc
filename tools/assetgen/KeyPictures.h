#pragma once
// The key pictures the prompts show (Shift, Tab) and the shield's
// shimmering energy picture.
#include <string>

bool writeKeyPictures(const std::string& root);
