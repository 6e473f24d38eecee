#pragma once
// A first and a last page, as the page-range widget reports them.
#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

struct PageRange {
  int first = 0;
  int last = 0;
  PageRange() = default;
  PageRange(int a, int b) : first(a), last(b) {}
  bool operator==(const PageRange& o) const { return first == o.first && last == o.last; }
  bool operator!=(const PageRange& o) const { return !(*this == o); }
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::PageRange)
