#include "app/SidePanels/TopCardWidget.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/Label.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

TopCardWidget::TopCardWidget(SignatureAcroFormPtr field, const QString& signer, const QString& time,
                             const DigSigDetails& details, QWidget* parent)
    : QWidget(parent), m_signer(new Label(signer, this)), m_time(new Label(time, this)), m_status(details.status),
      m_field(std::move(field)) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(UIScaled(10));
  m_signer->setWordWrap(true);
  m_time->setWordWrap(true);
  layout->addWidget(m_signer);
  layout->addWidget(m_time);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QColor TopCardWidget::BandColor(int32_t status, int alpha) {
  switch (status) {
  case static_cast<int32_t>(DigSigStatus::OK): return QColor(80, 190, 0, alpha);
  case static_cast<int32_t>(DigSigStatus::Warning): return QColor(255, 170, 0, alpha);
  case static_cast<int32_t>(DigSigStatus::Error): return QColor(191, 0, 0, alpha);
  default: return QColor(Qt::transparent);
  }
}

void TopCardWidget::SetStatus(int32_t status) {
  m_status = status;
  update();
}

void TopCardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), BandColor(m_status));
}

void TopCardWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  emit TopCardTriggered(m_field);
}

void TopCardWidget::keyPressEvent(QKeyEvent* event) {
  QWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    emit TopCardTriggered(m_field);
}

} // namespace Vyk
} // namespace Brevanteclor
