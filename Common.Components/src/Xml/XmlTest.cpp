/*
 * Parses the sample text at creation and prints the result, or logs a failed check when none is
 * set.
 */
#include "Common.Components/Xml/XmlTest.h"

#include "CommonCore/Assertion.h"
#include "CommonCore/Xml/SimpleXmlReader.h"

namespace Common::Xml {

void XmlTest::OnCreated() {
    if (!Assertion::IsTrue(sampleXml.has_value(), "sampleXml", this)) {
        return;
    }
    SimpleXmlReader::PrintXML(*SimpleXmlReader::Read(sampleXml->text), 0);
}

} // namespace Common::Xml
