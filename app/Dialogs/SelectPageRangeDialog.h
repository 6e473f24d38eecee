#pragma once
// Asks for pages and page ranges ("4-9, 11, 14-19"); the copy selection reads
// the text with ParseRanges.
#include "app/Dialogs/Dialog.h"

#include <QPair>
#include <QVector>

class QLineEdit;

namespace Brevanteclor {
namespace Vyk {

class SelectPageRangeDialog : public Dialog {
  Q_OBJECT
public:
  explicit SelectPageRangeDialog(QWidget* parent);
  QString GetRangeText() const;
  QLineEdit* GetRangeEdit() const { return m_range; }

  // The ranges of a text, each as (first, last) with first <= last, in the
  // order typed; false (and no ranges) for an empty text, an empty item, an
  // item of more than two parts or with an empty part, and a part that is no
  // number, 0 or above pageCount. At most MaxItems items are read.
  static bool ParseRanges(const QString& text, quint32 pageCount, QVector<QPair<quint32, quint32>>& ranges);
  static constexpr int MaxItems = 100000;

private:
  QLineEdit* m_range;
};

} // namespace Vyk
} // namespace Brevanteclor
