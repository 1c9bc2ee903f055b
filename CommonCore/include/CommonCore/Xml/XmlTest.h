#pragma once

#include <optional>
#include <string>

namespace Common::Xml {

// Diagnostic: prints the tree of a sample text to the engine's log so an author can see how the reader
// understood it. This is the engine-free part; the scene component that carries it passes in the
// contents of its text asset and calls OnCreate from its at-creation step.
class XmlTest {
public:
    // The sample text asset's contents; none when no asset is set.
    std::optional<std::string> sampleXml;

    // Logs the error "sampleXml" when no sample is set; otherwise reads it and prints the whole tree.
    void OnCreate() const;
};

} // namespace Common::Xml
