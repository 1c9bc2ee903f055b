#include "LogCapture.h"
#include "LogFolder.h"

#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Common::Logger::Logger;

// A line of exactly `bytes` bytes, line feed included, that says which line it is.
std::string NumberedLine(int number, size_t bytes) {
    std::string line = "NORMAL: line " + std::to_string(number) + " ";
    line.resize(bytes - 1, '.');
    return line + '\n';
}

std::string Join(const std::vector<std::string>& lines, size_t from) {
    std::string text;
    for (size_t i = from; i < lines.size(); ++i) {
        text += lines[i];
    }
    return text;
}

struct CutCase {
    std::vector<std::string> lines; // the file before the write, each line with its line feed
    size_t expectedFileSize;
    size_t firstKeptLine; // lines from this one on are kept; 0 with no cut
    std::string keptText; // when not empty, what the kept part must be instead of the lines joined
};

CutCase AtTheCap(size_t extraBytes) {
    CutCase c{{}, 0, 0, {}};
    for (int i = 0; i < 2500; ++i) {
        c.lines.push_back(NumberedLine(i, 2000 + (i == 0 ? extraBytes : 0)));
    }
    c.expectedFileSize = Logger::MAX_LOG_SIZE + extraBytes;
    c.firstKeptLine = extraBytes > 0 ? 500 : 0;
    return c;
}

CutCase FewLongLines() {
    CutCase c{{}, 0, 0, {}};
    for (int i = 0; i < 3; ++i) {
        c.lines.push_back(NumberedLine(i, 1700000));
    }
    // The last line has no line feed: the cut ends every kept line with one.
    c.lines.back().pop_back();
    c.expectedFileSize = 3 * 1700000 - 1;
    c.keptText = Join(c.lines, 0) + '\n';
    return c;
}

CutCase EntrySplitByTheCut() {
    CutCase c{{}, 0, 600, {}};
    for (int i = 0; i < 2600; ++i) {
        c.lines.push_back(NumberedLine(i, 2000));
    }
    // An entry with a three-line stack trace on lines 598 to 601; the cut keeps lines 600 on.
    c.lines[598] = "ERROR: boom\n";
    for (int frame = 1; frame <= 3; ++frame) {
        c.lines[598 + static_cast<size_t>(frame)] = "  at Frame" + std::to_string(frame) + "()\n";
    }
    c.expectedFileSize = 0;
    for (const std::string& line : c.lines) {
        c.expectedFileSize += line.size();
    }
    return c;
}

CutCase NotUtf8AtTheStart() {
    CutCase c{{}, 0, 0, {}};
    c.lines.push_back("\x80\x80 stray continuation bytes " + std::string(2500000, 'x') + "\xFF\n");
    c.lines.push_back(NumberedLine(1, 2500000));
    c.expectedFileSize = c.lines[0].size() + c.lines[1].size();
    return c;
}

// Kept lines with multi-byte UTF-8, and with stray bytes that are not UTF-8 in the middle of the file:
// both come back byte for byte.
CutCase KeptLinesWith(std::string_view oddBytes) {
    CutCase c = AtTheCap(1);
    for (size_t i = c.lines.size() - 10; i < c.lines.size(); ++i) {
        std::string& line = c.lines[i];
        line.replace(20, oddBytes.size(), oddBytes);
    }
    return c;
}

// The files are megabytes: made only by the test that uses them, not when tests are registered.
struct CutCaseMaker {
    const char* name;
    CutCase (*make)();
};

void PrintTo(const CutCaseMaker& maker, std::ostream* out) {
    *out << maker.name;
}

class LoggerSizeCap : public ::testing::TestWithParam<CutCaseMaker> {
protected:
    LogFolder folder;
};

TEST_P(LoggerSizeCap, CutsAFileOverTheCapToItsLastLinesBeforeAppending) {
    const CutCase c = GetParam().make();
    const std::filesystem::path file = folder.File("Main");
    const std::string before = Join(c.lines, 0);
    ASSERT_EQ(before.size(), c.expectedFileSize);
    LogFolder::WriteBytes(file, before);

    Logger logger;
    logger.SetName("Main");
    logger.Log("after");
    logger.WriteRemainingLogs();

    const std::string after = LogFolder::ReadBytes(file);
    const std::string kept = c.keptText.empty() ? Join(c.lines, c.firstKeptLine) : c.keptText;
    ASSERT_GE(after.size(), kept.size());
    EXPECT_TRUE(after.compare(0, kept.size(), kept) == 0) << "the kept part differs";
    EXPECT_EQ(folder.StripTimestamp(after.substr(kept.size())), "NORMAL: after\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".cut"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoggerSizeCap,
    ::testing::Values(CutCaseMaker{"ExactlyAtTheCapIsNotCut", [] { return AtTheCap(0); }},
                      CutCaseMaker{"OneByteOverTheCapKeepsTheLast2000Lines", [] { return AtTheCap(1); }},
                      CutCaseMaker{"OverTheCapWithFewerLinesThanKept", FewLongLines},
                      CutCaseMaker{"KeptPartStartsInsideAMultiLineEntry", EntrySplitByTheCut},
                      CutCaseMaker{"NotUtf8AtItsStartIsStillCutByteForByte", NotUtf8AtTheStart},
                      CutCaseMaker{"MultiByteUtf8IsKeptByteForByte",
                                   [] { return KeptLinesWith("\xC3\xB1 \xE2\x82\xAC \xF0\x9F\x8D\xB2"); }},
                      CutCaseMaker{"StrayBytesThatAreNotUtf8AreKeptByteForByte",
                                   [] { return KeptLinesWith("\xFF\xFE lone \xC3 end"); }}),
    [](const ::testing::TestParamInfo<CutCaseMaker>& test) { return test.param.name; });

TEST(LoggerSizeCapFailure, ACutThatCannotWriteItsNewFileLeavesTheOldOneWholeAndIsRetried) {
    LogFolder folder;
    LogCapture log;
    const std::filesystem::path file = folder.File("Main");
    const CutCase c = AtTheCap(1);
    const std::string before = Join(c.lines, 0);
    LogFolder::WriteBytes(file, before);
    // The cut writes its new file beside the old one; block that name.
    const std::filesystem::path cutFile = file.string() + ".cut";
    std::filesystem::create_directories(cutFile / "in-the-way");

    Logger logger;
    logger.SetName("Main");
    logger.Log("after");
    logger.WriteRemainingLogs();
    EXPECT_EQ(LogFolder::ReadBytes(file), before);
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);

    std::filesystem::remove_all(cutFile);
    logger.WriteRemainingLogs();
    const std::string after = LogFolder::ReadBytes(file);
    const std::string kept = Join(c.lines, c.firstKeptLine);
    ASSERT_GE(after.size(), kept.size());
    EXPECT_TRUE(after.compare(0, kept.size(), kept) == 0);
    EXPECT_EQ(folder.StripTimestamp(after.substr(kept.size())), "NORMAL: after\n");
}

} // namespace
