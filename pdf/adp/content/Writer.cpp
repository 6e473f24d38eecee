#include "pdf/adp/content/Writer.h"

#include "pdf/adp/content/Operator.h"
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/ContentOperator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

bool Writer::Consume(const Operator& op) {
  COS::Content::Operator plain;
  op.SaveSerialize(plain);
  return m_next.Consume(plain);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
