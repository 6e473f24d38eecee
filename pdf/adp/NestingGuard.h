#pragma once
// Bounds how deep objects of one family nest directly in one another while
// they are built on this thread (direct typed dictionaries, stitching
// functions, type 5 halftones): a hostile file could nest them without end,
// and each level is built at once, so the depth is the stack's. Family is a
// tag type, so that each family counts on its own.

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace NestingGuardSupport {
// "MUZ::ERR_PDF_SYNTAX" with the key (when given) and the limit as data.
[[noreturn]] void RaiseTooDeep(const char* key, unsigned limit);
} // namespace NestingGuardSupport

template <class Family> class NestingGuard {
public:
  NestingGuard(unsigned limit, const char* key) {
    if (++Depth() > limit) {
      --Depth();
      NestingGuardSupport::RaiseTooDeep(key, limit);
    }
  }
  ~NestingGuard() { --Depth(); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

private:
  static unsigned& Depth() {
    thread_local unsigned depth = 0;
    return depth;
  }
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
