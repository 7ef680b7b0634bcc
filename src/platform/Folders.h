#pragma once
#include <string>

// Creates the folder if it is missing; an existing folder is not an error.
bool makeFolder(const std::string& path);

// Makes the folder that holds the running executable the working directory,
// since every data path the game reads is relative to it.
void enterExecutableFolder();
