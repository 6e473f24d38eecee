#include "app/Widgets/Progress/AnimatedDotsLabel.h"

#include <QTimer>

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

AnimatedDotsLabel::AnimatedDotsLabel(const QString& text, QWidget* parent)
    : Label(QString(), parent), m_text(text), m_timer(new QTimer(this)) {
  m_timer->setInterval(250);
  m_timer->setSingleShot(false);
  connect(m_timer, &QTimer::timeout, this, &AnimatedDotsLabel::OnTimer);
}

void AnimatedDotsLabel::SetText(const QString& text) {
  QString base = text;
  while (base.endsWith('.'))
    base.chop(1);
  m_text = base;
}

void AnimatedDotsLabel::Start() { m_timer->start(); }

void AnimatedDotsLabel::Stop() {
  m_timer->stop();
  dots = 0;
}


void AnimatedDotsLabel::OnTimer() {
  dots = (dots + 1) % 6;
  setText(dots == 0 ? m_text : m_text + " " + QString(dots, '.'));
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor
