#include "pdf/cos/ContentOperators.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

bool Operators::Consume(const Operator &op) {
  push_back(op); // the copy constructor makes new operand objects
  return true;
}

void Operators::Enumerate(Consumer &consumer) {
  // Only the operators present at the start are sent: a consumer that
  // appends to this very list (a list enumerated into itself) must not make
  // the walk endless.
  size_t remaining = size();
  for (auto it = begin(); remaining > 0; ++it, --remaining) {
    if (!consumer.Consume(*it))
      return;
  }
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
