#include "text/CharacterClasses.h"

namespace Brevanteclor {
namespace JYV {

bool IsDelimiter(char c) {
  switch (c) {
  case '(':
  case ')':
  case '<':
  case '>':
  case '[':
  case ']':
  case '{':
  case '}':
  case '/':
  case '%': return true;
  default: return false;
  }
}

bool IsEOL(char c) { return c == '\n' || c == '\r'; }

bool IsWhiteSpace(char c) {
  switch (c) {
  case '\0':
  case '\t':
  case '\n':
  case '\f':
  case '\r':
  case ' ': return true;
  default: return false;
  }
}

} // namespace JYV
} // namespace Brevanteclor
