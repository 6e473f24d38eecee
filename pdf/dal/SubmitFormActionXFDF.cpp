// The XFDF form data of a submission: one flat field element per submitted
// name, with the document's file name and identifiers.
#include "pdf/dal/SubmitFormAction.h"

#include "common/StringConversions.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/FileNames.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SubmitFormXFDFDetail {

// Text made safe for an XML attribute or element: the markup characters and
// tab, line feed and carriage return as references (so that attribute
// values keep them); the other C0 controls, which XML cannot carry at all,
// are left out; U+007F to U+009F as references.
std::string EscapeXMLText(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
    case '&': escaped += "&amp;"; continue;
    case '<': escaped += "&lt;"; continue;
    case '>': escaped += "&gt;"; continue;
    case '"': escaped += "&quot;"; continue;
    case '\t': escaped += "&#x9;"; continue;
    case '\n': escaped += "&#xA;"; continue;
    case '\r': escaped += "&#xD;"; continue;
    default: break;
    }
    if (c < 0x20)
      continue;
    if (c == 0x7F) {
      escaped += "&#x7F;";
      continue;
    }
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size()) {
      const unsigned char next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        escaped += "&#x";
        escaped += digits[next >> 4];
        escaped += digits[next & 0xF];
        escaped += ';';
        ++i;
        continue;
      }
    }
    escaped += static_cast<char>(c);
  }
  return escaped;
}

std::string BytesToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  return hex;
}

std::string Escaped(const std::wstring& text) { return EscapeXMLText(KOB::WStrToU8Sys(text)); }

} // namespace SubmitFormXFDFDetail

void SubmitFormAction::WriteXFDFObject(std::shared_ptr<const Document> document, const std::wstring& path,
                                       const FieldList& fields, std::string& body) const {
  using namespace SubmitFormXFDFDetail;
  body.clear();
  std::vector<Entry> entries;
  MakeEntries(fields, entries);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\">\n";
  // Only the file's name: the folders of the user's disk stay private.
  if (!m_exclFKey)
    out += "\t<f href=\"" + Escaped(GetFileName(path)) + "\"/>\n";
  std::string first, second;
  document->GetCore()->GetDocument().GetID(first, second);
  if (!first.empty())
    out += "<ids original=\"" + EscapeXMLText(BytesToHex(first)) + "\" modified=\"" +
           EscapeXMLText(BytesToHex(second)) + "\"/>\n";
  out += "\t<fields>\n";
  for (const Entry& entry : entries) {
    out += "\t\t<field name=\"" + Escaped(entry.name) + "\">\n";
    out += "\t\t\t<value>" + Escaped(entry.value) + "</value>\n";
    out += "\t\t</field>\n";
  }
  out += "\t</fields>\n</xfdf>\n";
  body.swap(out);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
