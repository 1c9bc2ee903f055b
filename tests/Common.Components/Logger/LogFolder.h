#pragma once

#include "Common.Components/Logger/Log.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/DataFolders.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A fresh persistent data folder for one test, removed afterwards, with helpers to read the log files
// in it. Timestamps are checked against the seconds the test ran in, then stripped, so that tests can
// compare lines as "LEVEL: message".
class LogFolder {
public:
    LogFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("lugaw-log-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        Engine::DataFolders::SetPersistent(path);
        start = Common::Logger::LogEntry::Clock::now();
    }
    ~LogFolder() {
        Engine::DataFolders::SetPersistent({});
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    std::filesystem::path File(std::string_view name) const { return path / (std::string(name) + "Log.txt"); }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    static void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The file's lines (each must end in a line feed), with the timestamp of every entry line taken out:
    // "NORMAL: <date> <time> hello" becomes "NORMAL: hello". A timestamp outside the test's seconds
    // is left in, so the comparison fails.
    std::vector<std::string> Lines(const std::filesystem::path& file) const {
        const std::string text = ReadBytes(file);
        std::vector<std::string> lines;
        size_t begin = 0;
        while (begin < text.size()) {
            const size_t end = text.find('\n', begin);
            if (end == std::string::npos) {
                lines.push_back("<no line feed at the end> " + text.substr(begin));
                break;
            }
            lines.push_back(StripTimestamp(text.substr(begin, end - begin)));
            begin = end + 1;
        }
        return lines;
    }

    std::string StripTimestamp(const std::string& line) const {
        using Common::Logger::LogLevel;
        const auto now = Common::Logger::LogEntry::Clock::now();
        for (const LogLevel* level : {&LogLevel::NORMAL, &LogLevel::WARNING, &LogLevel::ERROR}) {
            const std::string name = std::string(level->Name()) + ": ";
            if (line.rfind(name, 0) != 0) {
                continue;
            }
            for (auto second = start - std::chrono::seconds(1); second <= now + std::chrono::seconds(1);
                 second += std::chrono::seconds(1)) {
                // The line of an empty message is the level, the timestamp and one space.
                std::string prefix;
                Common::Logger::Logger::AppendLine(prefix, Common::Logger::LogEntry(*level, "", second),
                                                   timeLocale);
                prefix.pop_back();
                if (line.rfind(prefix, 0) == 0) {
                    return name + line.substr(prefix.size());
                }
            }
        }
        return line;
    }

    std::filesystem::path path;

private:
    Common::Logger::LogEntry::Clock::time_point start;
    std::locale timeLocale = Common::Logger::Logger::UserTimeLocale();
};
