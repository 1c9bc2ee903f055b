/*
 * Adjacent literals join at compile time, so LUGAW_VERSION must be a string literal.
 */
#include "App/CommandLine.h"

#include "LugawVersion.h"

namespace App {

std::string VersionText() {
    return "lugaw " LUGAW_VERSION;
}

} // namespace App
