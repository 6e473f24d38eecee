#pragma once
// The text of the page-range command ("4-9, 11, 14-19") read into the pages it
// names, for the copy selection.
#include <QPair>
#include <QString>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class PageRangeText {
public:
  // The ranges of a text, each as (first, last) with first <= last, in the
  // order typed; false (and no ranges) for an empty text, an empty item, an
  // item of more than two parts or with an empty part, and a part that is no
  // number, 0 or above pageCount.
  static bool Parse(const QString& text, quint32 pageCount, QVector<QPair<quint32, quint32>>& ranges);
};

} // namespace Vyk
} // namespace Brevanteclor
