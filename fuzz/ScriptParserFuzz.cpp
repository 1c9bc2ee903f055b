// Coverage-guided fuzzing of the play-script parser, without a game: any text gives a script or one
// short printable message naming the line, never a crash.

#include "App/ScriptParser.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = App::ParseScript(text, "fuzz", error);
    if (!script) {
        Fuzz::Check(error.rfind("fuzz:", 0) == 0 && error.size() < 400);
        for (char c : error) {
            Fuzz::Check(c >= 0x20 && c < 0x7F);
        }
        return 0;
    }
    int lastLine = 0;
    for (const App::ScriptCommand& command : script->commands) {
        Fuzz::Check(command.line > lastLine);
        lastLine = command.line;
        Fuzz::Check(command.frames >= 0 && command.seconds >= 0.0f &&
                    command.seconds <= App::MAX_WAIT_SECONDS);
    }
    return 0;
}
