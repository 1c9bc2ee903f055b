#pragma once

namespace Common {

// Where a call was written, taken as a defaulted argument. std::source_location is missing from some
// of the standard libraries we build with (clang 14 over GCC 12's library, the browser build's
// library), while the compilers' builtins are in all of them.
class SourceLocation {
public:
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept {
        return SourceLocation(file, line, function);
    }

    constexpr const char* FileName() const noexcept { return file; }
    constexpr int Line() const noexcept { return line; }
    constexpr const char* FunctionName() const noexcept { return function; }

private:
    constexpr SourceLocation(const char* fileName, int lineNumber, const char* functionName) noexcept
        : file(fileName), line(lineNumber), function(functionName) {}

    const char* file;
    int line;
    const char* function;
};

} // namespace Common
