#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/TextAsset.h"

#include <optional>

namespace Common::Xml {

// Diagnostic: at creation, prints the tree of a sample text to the engine's log, so that an author can
// see how the reader understood it.
class XmlTest : public Engine::Component {
public:
    // Set in the scene; a missing one is a set-up fault.
    std::optional<Engine::TextAsset> sampleXml;

protected:
    // Logs the error "sampleXml" when no sample is set; otherwise reads it and prints the whole tree.
    void OnCreated() override;
};

} // namespace Common::Xml
