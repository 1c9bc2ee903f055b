#pragma once

#include "App/CommandLine.h"

namespace App {

// Runs the game with the given options; returns the process exit code.
int Run(const Options& options);

} // namespace App
