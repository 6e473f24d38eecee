/*
 * Tests whole tokens byte by byte against the classes of Lexical.h; an empty token is no number,
 * while "+-." passes as number text, since only the bytes are checked.
 */
#include "pdf/cos/Lexical.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

bool IsBooleanText(std::string_view token) { return token == "true" || token == "false"; }

bool IsNumberText(std::string_view token) {
  if (token.empty())
    return false;
  for (char c : token)
    if (!LexicalDetail::HasClass(c, LexicalDetail::NumberChar))
      return false;
  return true;
}

bool IsUnsignedIntegerText(std::string_view token) {
  if (token.empty())
    return false;
  for (char c : token)
    if (!IsDigit(c))
      return false;
  return true;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
