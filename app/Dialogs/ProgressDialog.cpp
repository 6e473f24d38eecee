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

namespace {
QString WithoutTrailingStops(QString message) {
  while (message.endsWith('.'))
    message.chop(1);
  return message;
}
} // namespace

ProgressDialog::ProgressDialog(const QString& message, bool cancellable, QWidget* parent)
    : QDialog(parent), m_theme(GetCurrentUITheme()) {
  setAttribute(Qt::WA_TranslucentBackground, true);
  setObjectName("ProgressDialog");
  m_messages.append(message);

  m_mainLayout = new QHBoxLayout;
  m_mainLayout->setContentsMargins(UIScaled(3), UIScaled(3), UIScaled(3), UIScaled(3));
  m_mainLayout->setSpacing(UIScaled(10));
  m_mainLayout->addSpacing(UIScaled(10));

  m_cancel = new Progress::StandardButton(tr("&Cancel"), this);
  m_cancel->setObjectName("ProgressCancel");
  auto* left = new QVBoxLayout;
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
  m_bar->setObjectName("ProgressBar");
  // The kit's labels: the percentage of the bar's range, and the message
  // with its moving dots.
  m_percent = new Progress::ProgressLabel(this);
  m_percent->setObjectName("ProgressPercent");
  m_percent->setMinimumWidth(UIScaled(35));
  m_message = new Progress::AnimatedDotsLabel(message, this);
  m_message->setObjectName("ProgressMessage");
  m_message->setTextFormat(Qt::PlainText);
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
  m_close->setObjectName("ProgressClose");
  auto* right = new QVBoxLayout;
  right->addWidget(m_close);
  right->addStretch();
  m_mainLayout->addLayout(right);

  m_cancel->setVisible(cancellable);
  m_close->setVisible(cancellable);
  connect(m_cancel, &QPushButton::clicked, this, &ProgressDialog::OnAbort);
  connect(m_close, &QPushButton::clicked, this, &ProgressDialog::OnAbort);

  SetRange(0, UIScaled(300));
  m_shown = message;
  SetUITheme(m_theme);
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::FinishLayout() {
  setLayout(m_mainLayout);
  // The first dot at once, then one more every tick.
  m_message->OnTimer();
  m_message->Start();
}

void ProgressDialog::SetRange(int minimum, int maximum) {
  m_bar->setRange(minimum, std::max(minimum, maximum));
  m_bar->setValue(minimum);
  m_percent->SetRange(m_bar->minimum(), m_bar->maximum());
  m_percent->setText("0%");
}

QString ProgressDialog::GetMessage() const { return m_messages.last(); }
int ProgressDialog::GetValue() const { return m_bar->value(); }
int ProgressDialog::GetMinimum() const { return m_bar->minimum(); }
int ProgressDialog::GetMaximum() const { return m_bar->maximum(); }
QString ProgressDialog::GetPercentText() const { return m_percent->text(); }

void ProgressDialog::ShowMessage(const QString& message) {
  m_shown = message;
  // The label's next tick shows it.
  m_message->SetText(message);
}

void ProgressDialog::OnProgressShow() {
  m_bar->setValue(m_bar->minimum());
  m_percent->setText("0%");
  m_messages.append(m_messages.last());
}

void ProgressDialog::OnProgressSetProgress(int value) {
  const int before = m_bar->value();
  m_bar->setValue(std::min(std::max(value, m_bar->minimum()), m_bar->maximum()));
  m_percent->SetValue(m_bar->value());
  if (m_bar->value() != before)
    TestProbe::Progress(windowTitle(), m_bar->value(), m_bar->maximum());
}

void ProgressDialog::OnProgressSetMessage(QString message) {
  if (message.isEmpty())
    return;
  m_messages.last() = WithoutTrailingStops(message);
  if (!m_aborted)
    ShowMessage(m_messages.last());
}

void ProgressDialog::OnProgressHide() {
  m_bar->setValue(m_bar->maximum());
  m_percent->SetValue(m_bar->maximum());
  if (m_messages.size() > 1) {
    m_messages.removeLast();
    if (!m_aborted)
      ShowMessage(m_messages.last());
  }
}

void ProgressDialog::OnAbort() {
  m_cancel->setEnabled(false);
  ShowMessage(tr("Cancelling..."));
  m_close->setEnabled(false);
  m_aborted = true;
  emit Aborted();
}

void ProgressDialog::SetUITheme(UITheme theme) {
  // The bar is the same in both themes; the buttons follow the theme walk.
  m_theme = theme;
  update();
}

void ProgressDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(GetThemeColor(m_theme, 7));
  painter.drawRoundedRect(QRectF(rect()), UIScaled(2), UIScaled(2));
  QPen edge(QColor(0xA0, 0xA0, 0xA0));
  edge.setWidth(UIScaled(2));
  painter.setPen(edge);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int half = UIScaled(2) / 2;
  painter.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
}

} // namespace Vyk
} // namespace Brevanteclor
