#pragma once
// Helpers of the typed stream tests: load numbered objects of a small
// document through a typed pointer, and show a written stream as its
// dictionary (without /Length, which the writer sets) and its bytes.
#include "pdf/adp/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace StreamsTestSupport {

// A stream object body for PdfBuilder / DocumentWith.
inline std::string StreamBody(const std::string& entries, const std::string& data) {
  return AdpTestSupport::PdfBuilder::Stream(entries, data);
}

// The dictionary of a written object as text, /Length left out.
inline std::string EntriesOf(const COS::ConstObjectPtr& object) {
  if (!object)
    return "<none>";
  COS::Object copy(*object);
  copy.dictionary.Erase("Length");
  return AccessTestSupport::Text(copy);
}

// The same, entries sorted by key: for comparing a written object with the
// one read, whose entries the writer may put in another order.
inline std::string SortedEntriesOf(const COS::ConstObjectPtr& object) {
  if (!object)
    return "<none>";
  std::map<std::string, std::string> sorted;
  for (const COS::DicItem& item : object->dictionary)
    if (item.key != "Length")
      sorted[item.key] = item.value ? AccessTestSupport::Text(*item.value) : std::string("<empty>");
  std::string out = object->type == COS::Object::Type::Stream ? "stream<<" : "<<";
  for (const auto& entry : sorted)
    out += " /" + entry.first + " " + entry.second;
  return out + " >>";
}

// The object n of the document as stored (still filtered).
inline COS::ObjectPtr Stored(ADP::Document& document, COS::ObjNo n) {
  COS::ObjectPtr form;
  const KOB::Errors errors = document.GetCOSObjectUndecoded(COS::Object(COS::ObjID(n, 0)), form);
  if (!errors.empty())
    throw errors;
  return form;
}

// Error code of loading object n as T ("" when it loads).
template <class T> std::string LoadCode(ADP::Document& document, COS::ObjNo n) {
  return AdpTestSupport::CodeOf([&] {
    ADP::Memory::SwapablePtr<T> pointer(document, AdpTestSupport::RefTo(n), false);
    (void)pointer->GetKeyTable();
  });
}

// The code of building T at once from stored object n, with "+data" when
// the error carries data strings.
template <class T> std::string BuildCodeAndData(ADP::Document& document, COS::ObjNo n) {
  COS::ObjectPtr object;
  if (!document.GetCOSObject(*AdpTestSupport::RefTo(n), object).empty() || !object)
    return "<not stored>";
  return AdpTestSupport::CodeAndDataOf([&] { T built(document, object); });
}

} // namespace StreamsTestSupport
} // namespace MUZ
} // namespace Brevanteclor
