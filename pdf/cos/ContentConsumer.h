#pragma once
// Receives content operators one at a time (the content-stream writer, the
// typed content reader, inline-image decoders, page analysers).
namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Operator;

class Consumer {
public:
  // True asks for the next operator; false stops the sender at once.
  virtual bool Consume(const Operator &op) = 0;

protected:
  ~Consumer() {}
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
