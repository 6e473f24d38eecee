#pragma once
// Helpers of the text, choice and signature field tests: a blank one-page
// document, the fields of a page, and what qpdf reads as each field's value.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/forms/FormField.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace FieldTestSupport {

using namespace DocInfoTestSupport;

inline std::string FieldBlankDocument() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] >>");
  return b.Build();
}

// A one-page form: catalog 1 listing fields, page 10 listing annots, and
// the given objects.
inline std::string FieldFormDocument(const std::vector<std::pair<COS::ObjNo, std::string>>& objects,
                                     const std::string& fields, const std::string& annots) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields +
               "] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 5 0 R >> >> >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + annots + "] >>");
  for (const auto& object : objects)
    b.Add(object.first, object.second);
  return b.Build();
}

// The page's fields in /Annots order, as the factory makes them.
template <class Kind> std::shared_ptr<Kind> FieldAt(const DAL::Document::Ptr& document, size_t index) {
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  EXPECT_LT(index, fields.size());
  if (index >= fields.size())
    return nullptr;
  const auto field = std::dynamic_pointer_cast<Kind>(fields[index]);
  EXPECT_TRUE(field) << "field " << index << " is of kind " << fields[index]->GetType();
  return field;
}

// qpdf's value of each field by full name: a text as "u:..", a list as the
// elements joined by "|", null as "null".
inline std::map<std::string, std::string> QpdfValues(const std::string& path, const char* key = "value") {
  std::string out;
  Run("qpdf --json --json-key=acroform '" + path +
          "' | python3 -c 'import json,sys\n"
          "for f in json.load(sys.stdin)[\"acroform\"][\"fields\"]:\n"
          "  v=f[\"" +
          key +
          "\"]\n"
          "  v=\"|\".join(v) if isinstance(v,list) else (\"null\" if v is None else v)\n"
          "  v=v.replace(\"\\n\",\"\\\\n\")\n"
          "  print(f[\"fullname\"]+\"\\t\"+v)'",
      &out);
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start < out.size()) {
    const size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end - start);
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      values[line.substr(0, tab)] = line.substr(tab + 1);
    start = end == std::string::npos ? out.size() : end + 1;
  }
  return values;
}

// The content of the widget's normal stream.
inline std::string NormalContent(const DAL::FormField& field) {
  const DAL::FormField::FormPtrADP stream = field.GetAppStm(DAL::FormField::Normal);
  return stream.IsEmpty() ? std::string("<none>") : stream->GetData();
}

} // namespace FieldTestSupport
} // namespace MUZ
} // namespace Brevanteclor
