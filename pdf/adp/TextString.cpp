/*
 * Decodes PDF text strings, given directly or through a reference, and remembers the source bytes
 * next to the decoded text. Saving compares the two texts to choose between those bytes and a new
 * encoding.
 */
#include "pdf/adp/TextString.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

TextString::TextString(Document& document, const COS::ConstObjectPtr& object) : StringBase(document, object) {
  Fill(document, object, true);
}

bool TextString::Fill(const Document& document, const COS::ConstObjectPtr& object, bool throwOnError) {
  if (!object)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (object->type == COS::Object::Type::String)
    return Decode(object->text, throwOnError);
  if (object->type == COS::Object::Type::Reference) {
    COS::ObjectPtr target;
    KOB::Errors errors = document.GetCOSObject(*object, target);
    if (!errors.empty()) {
      // Only a missing target is forgiven; other load errors are thrown even when throwOnError is
      // false.
      if (!throwOnError && errors.IsLastError(ERR_OBJECT_NOT_FOUND))
        return false;
      throw errors;
    }
    if (target && target->type == COS::Object::Type::String)
      return Decode(target->text, throwOnError);
  }
  // Reached for a wrong type and for a reference whose target is null or no String.
  if (throwOnError)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return false;
}

bool TextString::Decode(const std::string& bytes, bool throwOnError) {
  // Cleared first, so that after a failed decode SaveSerialize cannot return the bytes of an
  // earlier read.
  m_hasRead = false;
  const bool decoded = COS::TextStringDecode(bytes, text, throwOnError);
  if (decoded) {
    m_readBytes = bytes;
    m_readText = text;
    m_hasRead = true;
  }
  return decoded;
}

COS::ObjectPtr TextString::SaveSerialize() const {
  if (m_hasRead && text == m_readText)
    return std::make_shared<COS::Object>(m_readBytes, false);
  return std::make_shared<COS::Object>(COS::TextStringEncode(text), false);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
