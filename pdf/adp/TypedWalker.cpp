#include "pdf/adp/TypedWalker.h"

#include <boost/core/demangle.hpp>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

std::string TypedClassName(const std::type_info& type) {
  std::string name = boost::core::demangle(type.name());
  // Drop every namespace qualification, also inside template arguments, so
  // that the names read as the classes are written in the code.
  static const std::string prefixes[] = {"Brevanteclor::MUZ::ADP::Memory::", "Brevanteclor::MUZ::ADP::"};
  for (const std::string& prefix : prefixes)
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
      name.erase(at, prefix.size());
  return name;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
