#include "engine/templates/TableStructure.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

bool IsValidName(const std::wstring& name) {
  if (name.empty())
    return false;
  for (wchar_t c : name)
    if (static_cast<unsigned long>(c) < 32)
      return false;
  auto blank = [](wchar_t c) { return c == 0x20 || c == 0xA0; };
  return !blank(name.front()) && !blank(name.back());
}

VertLine::VertLine(double x1, Type type_, const std::wstring& name_, const std::wstring& defaultValue_)
    : x(x1), type(type_), name(name_), defaultValue(defaultValue_) {
  if (!(x1 >= 0))
    WRT_THROW(wrongParam, x1);
}

void TableStructure::SetName(const std::wstring& name) {
  if (!name.empty() && !IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

} // namespace WRT
} // namespace Brevanteclor
