#pragma once
// Every player file (settings, saves, progress) is replaced through here: the
// new contents go to a temporary file beside the target, are flushed to disk,
// and only then renamed over the old file. A crash or a full disk leaves the
// old file whole.
#include <string>
#include <string_view>

// Returns false (and leaves any existing file untouched) when the write fails;
// the reason goes to standard error.
bool writeFileAtomically(const std::string& path, std::string_view contents);
