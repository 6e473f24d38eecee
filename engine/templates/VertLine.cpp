#include "engine/templates/VertLine.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

VertLine::VertLine(double x1, Type type_, const std::wstring& name_, const std::wstring& defaultValue_)
    : x(x1), type(type_), name(name_), defaultValue(defaultValue_) {
  if (!(x1 >= 0))
    WRT_THROW(wrongParam, x1);
}

} // namespace WRT
} // namespace Brevanteclor
