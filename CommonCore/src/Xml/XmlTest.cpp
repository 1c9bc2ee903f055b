#include "CommonCore/Xml/XmlTest.h"

#include "CommonCore/Xml/SimpleXmlReader.h"
#include "Engine/Core/Log.h"

namespace Common::Xml {

void XmlTest::OnCreate() const {
    if (!sampleXml) {
        // A failed set-up check: one error line naming the missing field, then carry on.
        Engine::Log::Error("sampleXml");
        return;
    }
    SimpleXmlReader::PrintXML(*SimpleXmlReader::Read(*sampleXml), 0);
}

} // namespace Common::Xml
