// Where the running program lies, for the files that come with it (the help
// document, the feature modules).
#pragma once

#include <filesystem>

// The folder of the running program's file, symbolic links resolved (from
// /proc/self/exe); empty when it cannot be told.
std::filesystem::path ProgramFolder();
