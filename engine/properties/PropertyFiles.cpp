#include "engine/properties/PropertyFiles.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "common/XMLChecks.h"
#include "common/XmlLibrary.h"
#include "engine/Raise.h"
#include "engine/properties/SAXContentHandler.h"

#include <cstring>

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

// A text with no UTF-8 form (a surrogate, a value above U+10FFFF):
// "WRT::unknown"; one XML cannot hold (most control characters, U+FFFE,
// U+FFFF): "WRT::fileIO".
void CheckText(const std::wstring& text, const std::wstring& where) {
  const size_t at = KOB::XML::FindNonXMLChar(text);
  if (at == std::wstring::npos)
    return;
  const uint32_t c = static_cast<uint32_t>(text[at]);
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
    WRT_THROW(unknown);
  WRT_THROW(fileIO, L"a character XML cannot hold in " + where);
}

// Names and texts are checked before the writer sees them: it would write a
// name that no parser reads back.
void CheckNode(const ExProperty& node, int depth) {
  if (depth > kMaxPropertyDepth)
    WRT_THROW(wrongParam, node.name);
  if (!KOB::XML::IsXMLName(node.name))
    WRT_THROW(wrongParam, node.name);
  CheckText(node.value, std::wstring(L"the text of ") + node.name);
  for (const auto& a : node.attrs) {
    if (!KOB::XML::IsXMLName(a.first))
      WRT_THROW(wrongParam, a.first);
    CheckText(a.second, std::wstring(L"the attribute ") + a.first);
  }
  for (const ExProperty& sub : node.subs)
    CheckNode(sub, depth + 1);
}

void ToElement(const ExProperty& node, KOB::XmlModule::Element& element) {
  element.name = U8(node.name);
  for (const auto& a : node.attrs)
    element.attributes.emplace_back(U8(a.first), U8(a.second));
  element.children.reserve(node.subs.size());
  for (const ExProperty& sub : node.subs) {
    element.children.emplace_back();
    ToElement(sub, element.children.back());
  }
  element.text = U8(node.value);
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

// root holds what was read up to a failure.
void Parse(const std::string& xml, Property& root) {
  CheckMarkupSizes(xml);
  SAXContentHandler handler(root);
  std::string message;
  bool parsed = false;
  try {
    parsed = KOB::XmlLibrary().Parse(xml.data(), xml.size(), handler, message);
  } catch (KOB::Errors& errors) {
    // The handler's own refusal (nesting too deep) keeps its record as the cause.
    errors.Add(KOB::ErrorCode(GetErrorCodeName(unknown)), __PRETTY_FUNCTION__, __LINE__);
    throw;
  } catch (...) {
    WRT_THROW(unknown);
  }
  if (!parsed)
    WRT_THROW(wrongFormat, Wide(message));
}

} // namespace PropertyFilesDetail

void PropToXMLText(const ExProperty& root, std::string& xml) {
  PropertyFilesDetail::CheckNode(root, 1);
  KOB::XmlModule::Element element;
  PropertyFilesDetail::ToElement(root, element);
  std::string message, written;
  bool ok = false;
  try {
    ok = KOB::XmlLibrary().Write(element, written, message);
  } catch (KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    WRT_THROW(unknown);
  }
  if (!ok)
    WRT_THROW(fileIO, PropertyFilesDetail::Wide(message));
  xml = std::move(written);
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

} // namespace WRT
} // namespace Brevanteclor
