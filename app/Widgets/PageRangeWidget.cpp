#include "app/Widgets/PageRangeWidget.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/SpinBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

PageRangeWidget::PageRangeWidget(const PageRange& limits, const PageRange& range, QWidget* parent)
    : QWidget(parent), m_low(std::min(limits.first, limits.last)), m_high(std::max(limits.first, limits.last)),
      m_first(std::min(std::max(std::min(range.first, range.last), m_low), m_high)),
      m_last(std::min(std::max(std::max(range.first, range.last), m_low), m_high)) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setContentsMargins(0, 0, 0, 0);
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(UIScaled(10));
  layout->setContentsMargins(0, 0, 0, 0);
  const bool enabled = m_high != m_low;
  m_firstBox = new SpinBox(this);
  m_firstBox->setMinimumWidth(UIScaled(50));
  m_firstBox->setRange(m_low, m_last);
  m_firstBox->setValue(m_first);
  m_firstBox->setEnabled(enabled);
  layout->addWidget(m_firstBox);
  layout->addWidget(new Label("-", this));
  m_lastBox = new SpinBox(this);
  m_lastBox->setMinimumWidth(UIScaled(50));
  m_lastBox->setRange(m_first, m_high);
  m_lastBox->setValue(m_last);
  m_lastBox->setEnabled(enabled);
  layout->addWidget(m_lastBox);
  // Connected after the values are set: building emits nothing.
  connect(m_firstBox, qOverload<int>(&QSpinBox::valueChanged), this, &PageRangeWidget::OnFirstPageChanged);
  connect(m_lastBox, qOverload<int>(&QSpinBox::valueChanged), this, &PageRangeWidget::OnLastPageChanged);
}

void PageRangeWidget::SetRangeEnabled(bool enabled) {
  m_firstBox->setEnabled(enabled);
  m_lastBox->setEnabled(enabled);
}

void PageRangeWidget::FocusFirstPage() {
  m_firstBox->setFocus(Qt::OtherFocusReason);
  m_firstBox->selectAll();
}

void PageRangeWidget::OnFirstPageChanged(int value) {
  if (m_lastBox) {
    const int last = m_lastBox->value();
    if (value != m_first || last != m_last) {
      m_last = last;
      m_first = value;
      emit RangeChanged(PageRange(value, last));
    }
    m_lastBox->setRange(value, m_high);
  }
}

void PageRangeWidget::OnLastPageChanged(int value) {
  if (m_firstBox) {
    const int first = m_firstBox->value();
    if (first != m_first || value != m_last) {
      m_first = first;
      m_last = value;
      emit RangeChanged(PageRange(first, value));
    }
    m_firstBox->setRange(m_low, value);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
