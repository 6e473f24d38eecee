#pragma once
// Hands its typed content operators, in order, to a consumer.
namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Consumer;

class Container {
public:
  // Until the consumer answers false or the operators are exhausted.
  virtual void Enumerate(Consumer& consumer) = 0;

protected:
  ~Container() {}
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
