/*
 * Paints the status band behind two labels and emits TopCardTriggered with the stored field on a
 * press or Return/Enter. The status starts from the signature's details, and SetStatus replaces it
 * later.
 */
#include "app/SidePanels/TopCardWidget.h"

#include "app/Common/UIHelpers.h"
#include "app/SidePanels/SignatureStatusColor.h"
#include "app/Widgets/Label.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

TopCardWidget::TopCardWidget(SignatureAcroFormPtr field, const QString& signer, const QString& time,
                             const DigSigDetails& details, QWidget* parent)
    : QWidget(parent), m_signer(new Label(signer, this)), m_time(new Label(time, this)), m_status(static_cast<DigSigStatus>(details.status)),
      m_field(std::move(field)) {
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(UIScaled(10));
  // The signer's name comes from the file: read as markup, a name like
  // "<img src=file:...>" would make the label load a file of the user's.
  m_signer->setTextFormat(Qt::PlainText);
  m_signer->setWordWrap(true);
  m_time->setWordWrap(true);
  layout->addWidget(m_signer);
  layout->addWidget(m_time);
  // Lets the card take focus by Tab as well as by click; without focus keyPressEvent would not be
  // called.
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Only the band depends on the status, so a repaint is enough and the labels stay as they are.
void TopCardWidget::SetStatus(DigSigStatus status) {
  m_status = status;
  update();
}

void TopCardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), SignatureStatusColor(m_status, 153));
}

// Any mouse button counts. QWidget's handler ignores the event, so the press also travels on to
// the parent widget.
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
