#pragma once
// Helpers of the text tests.
#include "common/Errors.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/dal/text/TextObject.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace TextTestSupport {

// The resource name of the Tf that sets the font in effect at the token,
// empty when a gs sets it or nothing does: what the content says, whether or
// not its resources list the font.
inline std::string FontNameOf(const DAL::Content& content, const DAL::TextObject& token) {
  DAL::TextObject::OpIt it;
  try {
    it = token.GetTffsOpIt(token.GetTokenFirstOpIt());
  } catch (const KOB::Errors&) {
    return std::string();
  }
  if (it == content.GetOperators().end() || !*it || (*it)->GetType() != ADP::Content::OP_Tf)
    return std::string();
  return static_cast<const ADP::Content::Operator_Tf*>(*it)->fontName;
}

} // namespace TextTestSupport
} // namespace MUZ
} // namespace Brevanteclor
