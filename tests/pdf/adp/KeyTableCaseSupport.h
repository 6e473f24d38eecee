#pragma once
// Helpers of the table-driven tests of typed dictionary classes: read a
// dictionary given as PDF text into a class, check that an unedited object
// writes back exactly what it read, apply an edit, and give the PDF text of
// what the object writes then.
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace KeyTableCaseSupport {

// The written text after edit (nothing to edit: the text written back as
// read). "not as read: ..." when the unedited object writes anything else,
// "error <code>" when reading or writing raises.
template <class T>
std::string ReadEditWrite(ADP::Document& document, const std::string& text,
                          const std::function<void(T&)>& edit = nullptr) {
  try {
    T object(document, AccessTestSupport::Parse(text));
    const COS::ObjectPtr asRead = object.SaveSerialize();
    if (!asRead->IsEqual(*AccessTestSupport::Parse(text)))
      return "not as read: " + AccessTestSupport::Text(asRead);
    if (edit)
      edit(object);
    return AccessTestSupport::Text(object.SaveSerialize());
  } catch (const KOB::Errors& errors) {
    return "error " + AdpTestSupport::CodeOf(errors);
  }
}

// The written text of a new object after edit.
template <class T> std::string NewWritten(const std::function<void(T&)>& edit = nullptr) {
  try {
    T object;
    if (edit)
      edit(object);
    return AccessTestSupport::Text(object.SaveSerialize());
  } catch (const KOB::Errors& errors) {
    return "error " + AdpTestSupport::CodeOf(errors);
  }
}

// Reads text as T and hands the object to look (for member checks).
template <class T>
void ReadAndLook(ADP::Document& document, const std::string& text, const std::function<void(T&)>& look) {
  T object(document, AccessTestSupport::Parse(text));
  look(object);
}

} // namespace KeyTableCaseSupport
} // namespace MUZ
} // namespace Brevanteclor
