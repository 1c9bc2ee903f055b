/*
 * Turns the arguments into options and the outcome into an exit code: 2 for a refused command
 * line, 0 after help or version text, otherwise whatever the icon writer or the application
 * returns. Help wins over version, and both win over an icon.
 */
#include "App/Application.h"
#include "App/CommandLine.h"
#include "App/IconFile.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = App::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "lugaw: %s\n%s", error.c_str(), App::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", App::VersionText().c_str());
        return 0;
    }
    if (options->iconSize > 0) {
        return App::WriteIconFile(options->iconSize, options->iconPath, std::cerr);
    }
    return App::Run(*options);
}
