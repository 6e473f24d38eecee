#include "engine/templates/TableStructure.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

bool IsValidName(const std::wstring& name) {
  if (name.empty())
    return false;
  for (wchar_t c : name)
    // Compared signed: a negative value is no character either.
    if (static_cast<long>(c) <= 31)
      return false;
  auto blank = [](wchar_t c) { return c == 0x20 || c == 0xA0; };
  return !blank(name.front()) && !blank(name.back());
}

void TableStructure::SetName(const std::wstring& name) {
  if (!name.empty() && !IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

} // namespace WRT
} // namespace Brevanteclor
