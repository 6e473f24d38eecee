#include "common/XMLDoc.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "common/XMLChecks.h"
#include "common/XMLNode.h"

#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/DOMWriter.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Node.h>
#include <Poco/Exception.h>
#include <Poco/SAX/XMLReader.h>
#include <Poco/XML/XMLWriter.h>

#include <sstream>

namespace Brevanteclor {
namespace KOB {
namespace XML {

namespace XMLDocDetail {

// The attribute value of the creation template: quoted, with the characters that
// would end or break it escaped.
std::string EscapeAttributeText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c; break;
    }
  }
  return out;
}

} // namespace XMLDocDetail

Doc::Doc(PocoAutoPtr<Poco::XML::Document> document) : m_document(std::move(document)) {
  if (m_document.IsNull())
    KOB_THROW(wrongParam);
}

Doc::Doc(const std::string& xml) { Load(xml); }

Doc::Doc(const std::wstring& path) { Load(path); }

Doc::Doc(const std::wstring& rootName, const std::string& language) {
  if (rootName.empty())
    KOB_THROW(wrongParam);
  if (!IsXMLName(rootName))
    KOB_THROW(wrongParam, rootName);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<";
  text += WStrToU8Sys(rootName);
  if (!language.empty())
    text += " xml:lang=\"" + XMLDocDetail::EscapeAttributeText(language) + "\"";
  text += "/>\n";
  Load(text);
}

Doc::Doc(const Doc& other) = default;
Doc& Doc::operator=(const Doc& other) = default;
Doc::~Doc() = default;

void Doc::Load(const std::string& xml) {
  if (xml.empty())
    KOB_THROW(wrongParam);
  Poco::XML::Document* parsed = nullptr;
  try {
    Poco::XML::DOMParser parser;
    // Settings files never need outside entities; a file must not pull in others.
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
    parsed = parser.parseString(xml);
  } catch (const Poco::Exception& e) {
    KOB_THROW(wrongFormat, e.displayText());
  }
  if (!parsed)
    KOB_THROW(wrongFormat);
  m_document = PocoAutoPtr<Poco::XML::Document>(parsed);
}

void Doc::Load(const std::wstring& path) {
  if (path.empty())
    KOB_THROW(wrongParam);
  if (!FileDirExists(path))
    KOB_THROW(wrongParam, path);
  std::string content;
  FileReadContent(path, content);
  if (content.empty())
    KOB_THROW(wrongFormat, path);
  try {
    Load(content);
  } catch (Errors& errors) {
    errors.Add(ErrorCode(GetErrorName(wrongFormat)), __PRETTY_FUNCTION__, __LINE__, path);
    throw;
  }
}

void Doc::SaveToString(std::string& xml) const {
  std::ostringstream stream;
  try {
    Poco::XML::DOMWriter writer;
    writer.setOptions(Poco::XML::XMLWriter::WRITE_XML_DECLARATION | Poco::XML::XMLWriter::PRETTY_PRINT);
    writer.setNewLine("\n");
    writer.writeNode(stream, &*m_document);
  } catch (const Poco::Exception& e) {
    KOB_THROW(inconsistency, e.displayText());
  }
  if (!stream)
    KOB_THROW(notEnoughMemory);
  xml = stream.str();
}

void Doc::Save(const std::wstring& path) const {
  if (path.empty())
    KOB_THROW(wrongParam);
  if (IsDir(path))
    KOB_THROW(wrongParam, path);
  // The whole text is made in memory first: a failure there touches no file.
  std::string xml;
  SaveToString(xml);
  FileReplaceContent(path, xml);
}

Node Doc::GetRootNode() const {
  for (Poco::XML::Node* child = m_document->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == Poco::XML::Node::ELEMENT_NODE)
      return Node(m_document, child);
  KOB_THROW(wrongFormat);
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
