#include "common/HttpFailure.h"

namespace Brevanteclor {
namespace KOB {

HttpFailure::HttpFailure(Kind kind, const std::string& text) : std::runtime_error(text), m_kind(kind) {}

} // namespace KOB
} // namespace Brevanteclor
