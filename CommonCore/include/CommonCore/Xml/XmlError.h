#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common::Xml {

// Raised when a caller asks a parsed tree for something it does not hold (an attribute, a node).
class XmlError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

} // namespace Common::Xml
