// The XML reader beside pugixml's default parse of the same text, on 10 MB texts shaped like the
// game-variables file (comments, Entry elements with two attributes, Override sets) and like the
// load-profiles file (short elements of one attribute each, nested), and on the real load-profiles
// file: parse alone (the tree freed outside the timing) and parse plus freeing the tree.

#include "AllocationCounter.h"

#include "CommonCore/Xml/SimpleXmlReader.h"

#include <benchmark/benchmark.h>

#if LUGAW_BENCH_HAS_PUGIXML
#include <pugixml.hpp>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr size_t TEXT_BYTES = 10u * 1024u * 1024u;

struct Document {
    std::string text;
    int64_t elements = 0;
};

const Document& GameVariablesText() {
    static const Document document = [] {
        Document d;
        d.text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--\n  Game variables, repeated.\n-->\n"
                 "<GameVariables useOverride=\"\">\n";
        d.elements = 2;
        int64_t n = 0;
        while (d.text.size() < TEXT_BYTES) {
            d.text += "    <!-- The frame-rate display: destroyed at start unless true. -->\n";
            d.text += "    <Entry key=\"ShowFrameRate" + std::to_string(n) + "\" value=\"false\"/>\n";
            d.text += "    <Override id=\"Kiosk" + std::to_string(n) + "\">\n";
            d.text += "        <Entry key=\"ShowWebsiteButton\" value=\"false\"/>\n";
            d.text += "        <Entry key=\"StartDelay\" value=\" 4.2 \">seconds</Entry>\n";
            d.text += "    </Override>\n";
            d.elements += 4;
            ++n;
        }
        d.text += "</GameVariables>\n";
        return d;
    }();
    return document;
}

const Document& LoadProfilesText() {
    static const Document document = [] {
        Document d;
        d.text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--\n  Load profiles, repeated.\n-->\n"
                 "<SceneLoadingSystem>\n";
        d.elements = 2;
        int64_t n = 0;
        while (d.text.size() < TEXT_BYTES) {
            const std::string number = std::to_string(n);
            d.text += "    <!-- What both games share. -->\n";
            d.text += "    <SceneSet id=\"Shared" + number + "\">\n";
            d.text += "        <Scene name=\"Shared\"/>\n";
            d.text += "    </SceneSet>\n\n";
            d.text += "    <LoadProfile id=\"Porridge" + number + "\">\n";
            d.text += "        <SceneSet id=\"Shared" + number + "\"/>\n";
            d.text += "        <Scene name=\"Porridge\"/>\n";
            d.text += "    </LoadProfile>\n\n";
            d.elements += 6;
            ++n;
        }
        d.text += "</SceneLoadingSystem>\n";
        return d;
    }();
    return document;
}

// The shipped load-profiles file, read once.
const Document& LoadProfilesFile() {
    static const Document document = [] {
        Document d;
        std::ifstream file(std::string(LUGAW_SOURCE_DATA_DIR) + "/LoadProfiles.xml", std::ios::binary);
        d.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        for (size_t at = d.text.find('<'); at != std::string::npos; at = d.text.find('<', at + 1)) {
            d.elements += d.text.compare(at, 2, "</") != 0 && d.text.compare(at, 4, "<!--") != 0 ? 1 : 0;
        }
        return d;
    }();
    return document;
}

using Clock = std::chrono::steady_clock;

// Both readers take their memory from the process's allocator. By default glibc hands a freed stretch at
// the top of its heap back to the system once it is larger than a threshold that moves with the sizes
// freed before, so whether a reader's next round refaults every page of its tree depends on what else
// ran in the process. Kept at fixed, high limits for both readers, every round reuses the memory of the
// last one and the figures compare the reading itself.
void KeepFreedMemory() {
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)once;
#endif
}

void Report(benchmark::State& state, const Document& d, uint64_t allocations) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.text.size()));
    state.counters["allocs_per_element"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * d.elements);
}

// Parse only: the tree of the previous round is freed outside the timing.
void ParseOurs(benchmark::State& state, const Document& d) {
    KeepFreedMemory();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        std::unique_ptr<Common::Xml::SimpleXmlNode> root = Common::Xml::SimpleXmlReader::Read(d.text);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        allocations += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(root.get());
    }
    Report(state, d, allocations);
}

void ParseAndFreeOurs(benchmark::State& state, const Document& d) {
    KeepFreedMemory();
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        std::unique_ptr<Common::Xml::SimpleXmlNode> root = Common::Xml::SimpleXmlReader::Read(d.text);
        benchmark::DoNotOptimize(root.get());
    }
    Report(state, d, Bench::AllocationCount() - before);
}

#if LUGAW_BENCH_HAS_PUGIXML
void ParsePugixml(benchmark::State& state, const Document& d) {
    KeepFreedMemory();
    uint64_t allocations = 0;
    for (auto _ : state) {
        auto document = std::make_unique<pugi::xml_document>();
        const uint64_t before = Bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        const pugi::xml_parse_result result = document->load_buffer(d.text.data(), d.text.size());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        allocations += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(result.status);
    }
    Report(state, d, allocations);
}

void ParseAndFreePugixml(benchmark::State& state, const Document& d) {
    KeepFreedMemory();
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(d.text.data(), d.text.size());
        benchmark::DoNotOptimize(result.status);
    }
    Report(state, d, Bench::AllocationCount() - before);
}
#endif

void BM_XmlParse_SimpleXmlReader(benchmark::State& state) {
    ParseOurs(state, GameVariablesText());
}
void BM_XmlParseAndFree_SimpleXmlReader(benchmark::State& state) {
    ParseAndFreeOurs(state, GameVariablesText());
}
void BM_XmlParseLoadProfilesShape_SimpleXmlReader(benchmark::State& state) {
    ParseOurs(state, LoadProfilesText());
}
void BM_XmlParseAndFreeLoadProfilesShape_SimpleXmlReader(benchmark::State& state) {
    ParseAndFreeOurs(state, LoadProfilesText());
}
void BM_XmlParseAndFreeLoadProfilesFile_SimpleXmlReader(benchmark::State& state) {
    ParseAndFreeOurs(state, LoadProfilesFile());
}
BENCHMARK(BM_XmlParse_SimpleXmlReader)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseAndFree_SimpleXmlReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseLoadProfilesShape_SimpleXmlReader)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseAndFreeLoadProfilesShape_SimpleXmlReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseAndFreeLoadProfilesFile_SimpleXmlReader)->Unit(benchmark::kMicrosecond);

#if LUGAW_BENCH_HAS_PUGIXML
void BM_XmlParse_Pugixml(benchmark::State& state) {
    ParsePugixml(state, GameVariablesText());
}
void BM_XmlParseAndFree_Pugixml(benchmark::State& state) {
    ParseAndFreePugixml(state, GameVariablesText());
}
void BM_XmlParseLoadProfilesShape_Pugixml(benchmark::State& state) {
    ParsePugixml(state, LoadProfilesText());
}
void BM_XmlParseAndFreeLoadProfilesShape_Pugixml(benchmark::State& state) {
    ParseAndFreePugixml(state, LoadProfilesText());
}
void BM_XmlParseAndFreeLoadProfilesFile_Pugixml(benchmark::State& state) {
    ParseAndFreePugixml(state, LoadProfilesFile());
}
BENCHMARK(BM_XmlParse_Pugixml)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseAndFree_Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseLoadProfilesShape_Pugixml)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseAndFreeLoadProfilesShape_Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseAndFreeLoadProfilesFile_Pugixml)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
