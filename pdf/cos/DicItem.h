#pragma once
// One item of a dictionary: the key (a name without its solidus) and its value.
#include "pdf/cos/ObjectPtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct DicItem {
  std::string key;
  ObjectPtr value;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
