/*
 * Stacks up to three labels and a read-only text box on a background in the signature's status
 * colour. The constructor decides which of them exist; SetTexts later refills those and stores the
 * status that paintEvent reads.
 */
#include "app/SidePanels/BottomCardWidget.h"

#include "app/Common/UIHelpers.h"
#include "app/SidePanels/SignatureStatusColor.h"
#include "app/Widgets/Label.h"

#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

void BottomCardWidget::BottomCardTextWidget::showEvent(QShowEvent* event) {
  TextEdit::showEvent(event);
  // The document's height is fractional and is rounded before the margins are added: 83.6 with
  // UIScaled(10) at 10 gives 84 + 20 = 104 pixels.
  setFixedHeight(static_cast<int>(std::lround(document()->size().height())) + 2 * UIScaled(10));
}

BottomCardWidget::BottomCardWidget(const QString& tamper, const QString& clock, const QString& modification,
                                   const QString& text, const DigSigDetails& details, QWidget* parent)
    : QWidget(parent), m_status(static_cast<DigSigStatus>(details.status)) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(UIScaled(10));
  // Returns null for an empty text, so the label members stay null and SetTexts has to test each
  // one.
  auto makeLabel = [&](const QString& t) -> Label* {
    if (t.isEmpty())
      return nullptr;
    auto* label = new Label(t, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  m_tamper = makeLabel(tamper);
  m_clock = makeLabel(clock);
  m_modification = makeLabel(modification);
  if (!text.isEmpty()) {
    m_details = new BottomCardTextWidget(this);
    m_details->setWordWrapMode(QTextOption::WordWrap);
    m_details->setReadOnly(true);
    m_details->setPlainText(text);
    layout->addWidget(m_details);
  }
  layout->addStretch(0);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BottomCardWidget::SetTexts(const QString& tamper, const QString& clock, const QString& modification,
                                const QString& text, DigSigStatus status) {
  if (m_tamper)
    m_tamper->setText(tamper);
  if (m_clock)
    m_clock->setText(clock);
  if (m_modification)
    m_modification->setText(modification);
  if (m_details)
    m_details->setPlainText(text);
  // Stored before update(), which only schedules the repaint; paintEvent then finds the new
  // status.
  m_status = status;
  update();
}

void BottomCardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), SignatureStatusColor(m_status, 92));
}

} // namespace Vyk
} // namespace Brevanteclor
