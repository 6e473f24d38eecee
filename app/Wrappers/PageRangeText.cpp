/*
 * Splits the text at commas and each item at hyphens, collecting into a local list that reaches
 * the caller only when every item has read.
 */
#include "app/Wrappers/PageRangeText.h"

#include <QStringList>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

bool PageRangeText::Parse(const QString& text, quint32 pageCount, QVector<QPair<quint32, quint32>>& ranges) {
  ranges.clear();
  if (text.isEmpty())
    return false;
  const QStringList items = text.split(',');
  QVector<QPair<quint32, quint32>> read;
  for (const QString& item : items) {
    const QStringList parts = item.split('-');
    if (parts.size() > 2)
      return false;
    quint32 numbers[2] = {0, 0};
    for (int i = 0; i < parts.size(); ++i) {
      bool ok = false;
      // Spaces around a number are allowed. An empty part, as in "-5" or "4,,9", is no number and
      // fails here.
      const uint value = parts[i].trimmed().toUInt(&ok, 10);
      if (!ok || value == 0 || value > pageCount)
        return false;
      numbers[i] = value;
    }
    if (parts.size() == 1)
      numbers[1] = numbers[0];
    // A range typed backwards is turned round: "9-4" gives (4, 9).
    read.push_back(qMakePair(std::min(numbers[0], numbers[1]), std::max(numbers[0], numbers[1])));
  }
  ranges = read;
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
