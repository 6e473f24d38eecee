#pragma once
// A list of content operators: collects whatever a container sends it and
// hands its operators on to any consumer. The standard list operations stay
// available to its users.
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/ContentContainer.h"
#include "pdf/cos/ContentOperator.h"

#include <list>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Operators : public std::list<Operator>, public Consumer, public Container {
public:
  Operators() {}

  // Appends a deep copy of op; always asks for more.
  bool Consume(const Operator &op) override;
  // Walks the list from first to last until the consumer answers false; the
  // list is not changed.
  void Enumerate(Consumer &consumer) override;
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
