#pragma once
// Receives typed content operators one at a time (an operator list, the typed
// content writer). Nothing is deleted through this interface.
namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator;

class Consumer {
public:
  // True asks for the next operator; false stops the sender at once. op stays
  // the sender's.
  virtual bool Consume(const Operator& op) = 0;

protected:
  ~Consumer() {}
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
