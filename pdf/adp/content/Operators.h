#pragma once
// A content stream held in memory: its typed operators in stream order. The
// list owns every operator it points to. Callers iterate, insert and erase
// through the list operations directly: whoever inserts hands over an
// operator made with new, whoever erases takes the operator over.
#include "pdf/adp/content/Consumer.h"
#include "pdf/adp/content/Container.h"

#include <list>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator;

class Operators : public std::list<Operator*>, public Consumer, public Container {
public:
  Operators() {}
  // Copying would make two owners of one operator, each deleting it; clone
  // element by element instead, or hand the operators over with swap.
  Operators(const Operators&) = delete;
  Operators& operator=(const Operators&) = delete;
  // Deletes every operator it holds.
  virtual ~Operators();

  // Appends a clone of op (caches included); op stays the caller's. Always true.
  bool Consume(const Operator& op) override;
  // Each operator, front to back, until the consumer answers false. A null
  // element (left by a caller's direct edit) is "MUZ::ERR_INCONSISTENCY",
  // raised before it would be handed on.
  void Enumerate(Consumer& consumer) override;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
