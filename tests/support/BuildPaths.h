#pragma once
// Where this build keeps the runnable game folder and where its sources are.
// The paths are compiled into one file only, so the other test files do not
// depend on the folder they were built in and compile the same in any clone.
const char* builtGameDir();
const char* sourceTreeDir();
