#pragma once
// Two linked spin boxes that pick a first and a last page between fixed
// limits: each box's range follows the other's value, so the first page never
// passes the last.
#include "app/Widgets/PageRange.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class SpinBox;

class PageRangeWidget : public QWidget {
  Q_OBJECT
public:
  // Limits and range may come in either order; the range is clamped to the limits.
  PageRangeWidget(const PageRange& limits, const PageRange& range, QWidget* parent);
  PageRange GetRange() const { return PageRange(m_first, m_last); }
  void SetRangeEnabled(bool enabled);
  void FocusFirstPage();
  SpinBox* GetFirstPageSpinBox() const { return m_firstBox; }
  SpinBox* GetLastPageSpinBox() const { return m_lastBox; }

signals:
  void RangeChanged(Brevanteclor::Vyk::PageRange range);

private:
  void OnFirstPageChanged(int value);
  void OnLastPageChanged(int value);

  int m_low;
  int m_high;
  int m_first;
  int m_last;
  SpinBox* m_firstBox = nullptr;
  SpinBox* m_lastBox = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
