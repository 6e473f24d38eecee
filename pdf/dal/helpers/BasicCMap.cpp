#include "pdf/dal/helpers/BasicCMap.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

const CSRange* BasicCMap::FindCodespace(const std::string& code) const {
  for (const CSRange& range : codespaces)
    if (range.Matches(code))
      return &range;
  return nullptr;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
