#pragma once
// Hands its content operators, in order, to a consumer (the content-stream
// reader, an operator list).
namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Consumer;

class Container {
public:
  // Passes each operator to consumer.Consume until it answers false or the
  // operators are exhausted.
  virtual void Enumerate(Consumer &consumer) = 0;

protected:
  ~Container() {}
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
