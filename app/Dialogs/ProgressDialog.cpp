/*
 * Lays out a progress panel, turns the progress slots into bar, percentage and message, and paints
 * the panel's background. Messages form a stack: showing a level pushes, a new text replaces the
 * top, and hiding pops back to the outer level's text. An abort freezes the visible message while
 * the stack keeps following the operation. A derived class can fill the upper and lower areas
 * before it calls FinishLayout().
 */
#include "app/Dialogs/ProgressDialog.h"

#include "app/Common/TestProbe.h"
#include "app/Widgets/Progress/AnimatedDotsLabel.h"
#include "app/Widgets/Progress/CloseButton.h"
#include "app/Widgets/Progress/ProgressBar.h"
#include "app/Widgets/Progress/ProgressLabel.h"
#include "app/Widgets/Progress/StandardButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

ProgressDialog::ProgressDialog(const QString& message, bool flag, QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_TranslucentBackground, true);
  // This bottom entry is never popped, which keeps last() valid in the slots below.
  m_messages.append(message);

  m_mainLayout = new QHBoxLayout;
  m_mainLayout->setContentsMargins(UIScaled(3), UIScaled(3), UIScaled(3), UIScaled(3));
  m_mainLayout->setSpacing(UIScaled(10));
  m_mainLayout->addSpacing(UIScaled(10));

  m_cancel = new Progress::StandardButton(tr("&Cancel"), this);
  auto* left = new QVBoxLayout;
  // With flag true the upper stretch is left out and Cancel sits at the top of its column.
  if (!flag)
    left->addStretch();
  left->addSpacing(UIScaled(10));
  left->addWidget(m_cancel);
  left->addSpacing(UIScaled(10));
  left->addStretch();
  m_mainLayout->addLayout(left);

  m_upperArea = new QVBoxLayout;
  m_upperArea->setContentsMargins(0, 0, 0, 0);
  m_upperArea->setSpacing(UIScaled(10));
  m_lowerArea = new QVBoxLayout;
  m_lowerArea->setContentsMargins(0, 0, 0, 0);
  m_lowerArea->setSpacing(UIScaled(10));
  m_bar = new Progress::ProgressBar(this);
  m_bar->setRange(0, UIScaled(300));
  m_bar->setValue(0);
  m_percent = new Progress::ProgressLabel(this);
  m_percent->SetRange(0, UIScaled(300));
  m_percent->setText("0%");
  m_percent->setMinimumWidth(UIScaled(35));
  m_message = new Progress::AnimatedDotsLabel(message, this);
  auto* barRow = new QHBoxLayout;
  barRow->addWidget(m_bar, 32);
  barRow->addWidget(m_percent, 32);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addSpacing(UIScaled(10));
  middle->addLayout(m_upperArea);
  middle->addLayout(barRow);
  middle->addWidget(m_message, 32);
  middle->addLayout(m_lowerArea);
  middle->addSpacing(UIScaled(10));
  middle->addStretch();
  m_mainLayout->addLayout(middle);

  m_close = new Progress::CloseButton(this);
  auto* right = new QVBoxLayout;
  right->addWidget(m_close);
  right->addStretch();
  m_mainLayout->addLayout(right);

  connect(m_cancel, &QPushButton::clicked, this, &ProgressDialog::OnAbort);
  connect(m_close, &QPushButton::clicked, this, &ProgressDialog::OnAbort);

  m_cancel->setEnabled(true);
  m_close->setEnabled(true);
  update();
}

ProgressDialog::~ProgressDialog() = default;

// m_mainLayout has no parent until setLayout() hands it to the dialog; without this call it would
// position nothing.
void ProgressDialog::FinishLayout() {
  setLayout(m_mainLayout);
  m_message->Start();
}

void ProgressDialog::OnProgressShow() {
  m_bar->setValue(0);
  m_percent->SetValue(0);
  // The copy lets a message set inside the new level leave the outer one intact: ["Open"] becomes
  // ["Open", "Open"], then ["Open", "Read"], and hiding returns to "Open".
  m_messages.append(m_messages.last());
}

// value is in bar units, not percent: where UIScaled(300) is 300, 150 is half way and 350 is held
// to 300. The probe hears only of real changes.
void ProgressDialog::OnProgressSetProgress(int value) {
  const int before = m_bar->value();
  // Held to the range: the bar would keep its old value for one outside it
  // while the percentage read below 0 or past 100.
  m_bar->setValue(std::min(std::max(value, m_bar->minimum()), m_bar->maximum()));
  m_percent->SetValue(m_bar->value());
  if (m_bar->value() != before)
    TestProbe::Progress(windowTitle(), m_bar->value(), m_bar->maximum());
}

void ProgressDialog::OnProgressSetMessage(QString message) {
  if (message.isEmpty())
    return;
  m_messages.last() = message;
  if (!m_aborted)
    m_message->SetText(message);
}

void ProgressDialog::OnProgressHide() {
  m_bar->setValue(m_bar->maximum());
  m_percent->SetValue(m_bar->maximum());
  if (m_messages.size() > 1) {
    m_messages.removeLast();
    if (!m_aborted)
      m_message->SetText(m_messages.last());
  }
}

// Both buttons are disabled so a second click cannot report again. The flag is set before the
// signal, so receivers run with message updates already blocked.
void ProgressDialog::OnAbort() {
  m_cancel->setEnabled(false);
  m_message->SetText(tr("Cancelling..."));
  m_close->setEnabled(false);
  m_aborted = true;
  emit Aborted();
}

// The argument is not needed: paintEvent() asks for the current theme each time, so a repaint is
// enough.
void ProgressDialog::SetUITheme(UITheme) { update(); }

void ProgressDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Source mode replaces pixels; blending a transparent colour in the usual mode would change
  // nothing. The usual mode must be back before the antialiased shapes are drawn.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(GetThemeColor(GetCurrentUITheme(), 7));
  painter.drawRoundedRect(QRectF(rect()), UIScaled(2), UIScaled(2));
  QPen edge(QColor(0xA0, 0xA0, 0xA0));
  edge.setWidth(UIScaled(2));
  painter.setPen(edge);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect());
}

} // namespace Vyk
} // namespace Brevanteclor
