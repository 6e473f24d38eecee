#pragma once
// Documents with one page whose resources hold the fonts under test, made in
// the test, and the font dictionaries read back from them.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/helpers/Fonts.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FontTestSupport {

using namespace DocumentTestSupport;

inline std::string ResFile(const std::string& name) { return std::string(TOVI_BIN_DIR) + "/../res/" + name; }

// A document whose page 1 has /Font << /F1 10 0 R /F2 11 0 R ... >>, the font
// objects given in order, followed by the extra objects (numbered by their
// caller, from 20 on).
struct FontDocument {
  std::vector<std::string> fonts;
  std::vector<std::pair<COS::ObjNo, std::string>> extra;
  std::string content = "BT /F1 12 Tf (A) Tj ET";
  std::string resources; // further entries of the page's /Resources

  DAL::Document::Ptr Open(std::string& path) const {
    AdpTestSupport::PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    std::string names;
    for (size_t i = 0; i < fonts.size(); ++i)
      names += "/F" + std::to_string(i + 1) + " " + std::to_string(10 + i) + " 0 R ";
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << " + names +
                 ">> " + resources + " >> >>");
    b.Add(4, AdpTestSupport::PdfBuilder::Stream("", content));
    for (size_t i = 0; i < fonts.size(); ++i)
      b.Add(static_cast<COS::ObjNo>(10 + i), fonts[i]);
    for (const auto& object : extra)
      b.Add(object.first, object.second);
    return OpenDocument(b.Build(), path);
  }
};

inline ADP::Dictionary_FontPtr FontOf(const DAL::Document::Ptr& document, int number) {
  const auto resources = DAL::GetInheritedResources(document->GetCore()->GetPages()[0]);
  return resources->Font.items.at("F" + std::to_string(number));
}

// A stream object with binary data as a PDF string would hold it.
inline std::string FontFileStream(const std::string& entries, const std::string& data) {
  return AdpTestSupport::PdfBuilder::Stream(entries, data);
}

} // namespace FontTestSupport
} // namespace MUZ
} // namespace Brevanteclor
