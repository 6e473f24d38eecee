#include "pdf/adp/content/Operators.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

Operators::~Operators() {
  for (Operator* op : *this)
    delete op;
}

bool Operators::Consume(const Operator& op) {
  // Held by a guard until the list has its node, so that a failed append
  // does not leak the clone.
  std::unique_ptr<Operator> clone(op.Clone());
  push_back(clone.get());
  clone.release();
  return true;
}

void Operators::Enumerate(Consumer& consumer) {
  for (Operator* op : *this) {
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (!consumer.Consume(*op))
      return;
  }
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
