#pragma once
// The typed start of the content writing pipeline: turns each typed operator
// back into a plain one and hands it on (to the inline-image encoder, the
// content-stream writer, or any plain consumer).
#include "pdf/adp/content/Consumer.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {
class Consumer;
} // namespace Content
} // namespace COS

namespace ADP {
namespace Content {

class Writer : public Consumer {
public:
  // next must outlive the writer.
  explicit Writer(COS::Content::Consumer& next) : m_next(next) {}

  // The operator's own serialisation (shorthand keywords read come back in
  // their long forms), passed on; answers what next answers.
  bool Consume(const Operator& op) override;

private:
  COS::Content::Consumer& m_next;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
