#include "engine/properties/PropertyFiles.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "common/XMLChecks.h"
#include "common/XMLNode.h"
#include "engine/Raise.h"
#include "engine/properties/SAXContentHandler.h"

#include <Poco/Exception.h>
#include <Poco/SAX/AttributesImpl.h>
#include <Poco/SAX/SAXParser.h>
#include <Poco/UTF8Encoding.h>
#include <Poco/XML/XMLWriter.h>

#include <cstring>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace PropertyFilesDetail {

std::string U8(const std::wstring& text) {
  KOB::U8StringSys out;
  KOB::WStrToU8Sys(text, out);
  return out;
}

std::wstring Wide(const std::string& text) {
  std::wstring out;
  KOB::U8SysToWStr(text, out);
  return out;
}

// Names and texts are checked before the writer sees them: it would write a
// name that no parser reads back.
void CheckNode(const ExProperty& node, int depth) {
  if (depth > kMaxPropertyDepth)
    WRT_THROW(wrongParam, node.name);
  if (!KOB::XML::IsXMLName(node.name))
    WRT_THROW(wrongParam, node.name);
  if (KOB::XML::FindNonXMLChar(node.value) != std::wstring::npos)
    WRT_THROW(fileIO, std::wstring(L"a character XML cannot hold in the text of ") + node.name);
  for (const auto& a : node.attrs) {
    if (!KOB::XML::IsXMLName(a.first))
      WRT_THROW(wrongParam, a.first);
    if (KOB::XML::FindNonXMLChar(a.second) != std::wstring::npos)
      WRT_THROW(fileIO, std::wstring(L"a character XML cannot hold in the attribute ") + a.first);
  }
  for (const ExProperty& sub : node.subs)
    CheckNode(sub, depth + 1);
}

void WriteNode(Poco::XML::XMLWriter& writer, const ExProperty& node) {
  Poco::XML::AttributesImpl attributes;
  for (const auto& a : node.attrs)
    attributes.addAttribute(std::string(), std::string(), U8(a.first), std::string(), U8(a.second));
  const std::string name = U8(node.name);
  writer.startElement(std::string(), std::string(), name, attributes);
  for (const ExProperty& sub : node.subs)
    WriteNode(writer, sub);
  if (!node.value.empty())
    writer.characters(U8(node.value));
  writer.endElement(std::string(), std::string(), name);
}

// The longest piece of markup (a tag with its attributes, a comment, a CDATA
// section) a settings file may hold. The parser is fed in small pieces and
// rescans an unfinished piece of markup for each of them, so a 10 MB
// attribute would take minutes; no settings file holds such a thing.
const size_t kMaxMarkup = size_t(1) << 20;

size_t MarkupEnd(const std::string& xml, size_t at) {
  auto after = [&](const char* end, size_t from) {
    const size_t e = xml.find(end, from);
    return e == std::string::npos ? xml.size() : e + std::strlen(end);
  };
  if (xml.compare(at, 4, "<!--") == 0)
    return after("-->", at + 4);
  if (xml.compare(at, 9, "<![CDATA[") == 0)
    return after("]]>", at + 9);
  if (xml.compare(at, 2, "<?") == 0)
    return after("?>", at + 2);
  char quote = 0;
  for (size_t i = at + 1; i < xml.size(); ++i) {
    const char c = xml[i];
    if (quote) {
      if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    } else if (c == '<' && xml[at + 1] != '!') {
      return i;
    }
  }
  return xml.size();
}

void CheckMarkupSizes(const std::string& xml) {
  for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at)) {
    const size_t end = MarkupEnd(xml, at);
    if (end - at > kMaxMarkup)
      WRT_THROW(wrongFormat, KOB::ErrorData(L"markup longer than 1 MiB at byte " + std::to_wstring(at)));
    at = end > at ? end : at + 1;
  }
}

void Parse(const std::string& xml, Property& root) {
  CheckMarkupSizes(xml);
  Property read;
  SAXContentHandler handler(read);
  try {
    Poco::XML::SAXParser parser;
    parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, true);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACE_PREFIXES, true);
    // A settings file never needs outside entities or an outside DTD: one must
    // not make the reader open other files.
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
    parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
    parser.setContentHandler(&handler);
    parser.parseMemoryNP(xml.data(), xml.size());
  } catch (KOB::Errors&) {
    throw;
  } catch (const Poco::Exception& e) {
    WRT_THROW(wrongFormat, Wide(e.displayText()));
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    WRT_THROW(unknown);
  }
  root = std::move(read);
}

void ReadElement(const KOB::XML::Node& element, Property& node, int depth) {
  if (depth > kMaxPropertyDepth)
    WRT_THROW(wrongFormat, element.GetName());
  node.name = element.GetName();
  node.value = element.GetValue();
  std::vector<KOB::XML::Node> children;
  element.Enumerate(children, std::wstring());
  node.subs.clear();
  for (const KOB::XML::Node& child : children) {
    node.subs.emplace_back();
    ReadElement(child, node.subs.back(), depth + 1);
  }
  if (!node.subs.empty() && node.value.find_first_not_of(L" \t\r\n") == std::wstring::npos)
    node.value.clear();
  std::vector<std::wstring> names;
  element.GetAttributeNames(names);
  node.attrs.clear();
  for (const std::wstring& n : names)
    node.attrs.emplace_back(n, element.GetAttributeValue(n));
}

} // namespace PropertyFilesDetail

void PropToXMLText(const ExProperty& root, std::string& xml) {
  PropertyFilesDetail::CheckNode(root, 1);
  std::ostringstream stream;
  try {
    Poco::UTF8Encoding encoding;
    Poco::XML::XMLWriter writer(
        stream, Poco::XML::XMLWriter::WRITE_XML_DECLARATION | Poco::XML::XMLWriter::PRETTY_PRINT, "UTF-8", encoding);
    writer.setNewLine("\n");
    writer.startDocument();
    PropertyFilesDetail::WriteNode(writer, root);
    writer.endDocument();
  } catch (KOB::Errors&) {
    throw;
  } catch (const Poco::Exception& e) {
    WRT_THROW(fileIO, PropertyFilesDetail::Wide(e.displayText()));
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    WRT_THROW(unknown);
  }
  xml = stream.str();
}

void PropToFileSAX(const ExProperty& root, const std::wstring& path) {
  std::string xml;
  PropToXMLText(root, xml);
  try {
    KOB::FileReplaceContent(path, xml);
  } catch (KOB::Errors& errors) {
    errors.Add(KOB::ErrorCode(GetErrorCodeName(fileCreate)), __PRETTY_FUNCTION__, __LINE__, path);
    throw;
  }
}

void FileToPropSAX(const std::wstring& path, Property& root) {
  std::string xml;
  try {
    KOB::FileReadContent(path, xml);
  } catch (KOB::Errors& errors) {
    errors.Add(KOB::ErrorCode(GetErrorCodeName(fileOpen)), __PRETTY_FUNCTION__, __LINE__, path);
    throw;
  }
  PropertyFilesDetail::Parse(xml, root);
}

void XMLTextToProp(const std::string& xml, Property& root) { PropertyFilesDetail::Parse(xml, root); }

void PropToNode(const ExProperty& node, KOB::XML::Node element) {
  if (!node.value.empty())
    element.SetValue(node.value);
  for (const ExProperty& sub : node.subs)
    PropToNode(sub, element.Add(sub.name));
  for (const auto& a : node.attrs)
    element.AddAttribute(a.first, a.second);
}

void NodeToProp(const KOB::XML::Node& element, Property& node) {
  Property read;
  PropertyFilesDetail::ReadElement(element, read, 1);
  node = std::move(read);
}

} // namespace WRT
} // namespace Brevanteclor
