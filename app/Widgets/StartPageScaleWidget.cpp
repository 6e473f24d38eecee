/*
 * Maps the slider's positions to scale factors and back, and stores the factor chosen. The start
 * position comes from the factor in use; from then on the buttons only move the slider, and its
 * valueChanged signal leads to OnValueChanged, which updates the buttons, saves the factor and
 * reports whether a restart is needed.
 */
#include "app/Widgets/StartPageScaleWidget.h"

#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/StartPageScaleSlider.h"

#include <QHBoxLayout>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

double StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::FactorOfPosition(int position,
                                                                                                  double maxFactor) {
  // A screen without metrics reports no largest factor: 1 then.
  const double max = std::isfinite(maxFactor) ? std::max(1.0, maxFactor) : 1.0;
  // With a largest factor of 3, position 10 gives 10 * 2 / 20 + 1 = 2, and position 20 gives 3.
  return position * (max - 1) / 20 + 1;
}

int StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::PositionOfFactor(double factor,
                                                                                               double maxFactor) {
  const double step = (maxFactor - 1) / 20;
  // No step (a screen that allows only 1) has no finite quotient.
  if (!(step > 0) || !std::isfinite(factor))
    return 0;
  // With a largest factor of 3 the step is 0.1, so a factor of 1.27 gives about 2.7 and thus
  // position 2.
  const double position = std::trunc((factor - 1) / step);
  // Clamped while still a double, since converting a value outside int's range is undefined.
  return static_cast<int>(std::max(0.0, std::min(20.0, position)));
}

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::ScaleWidget(QWidget* parent)
    : QWidget(parent) {
  setObjectName("Scale");
  // Stays as set here: OnValueChanged compares each new position with it.
  m_start = PositionOfFactor(GetUIScaleFactor(), GetMaxUIScaleFactor());
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(UIScaled(10));
  // The artwork is drawn as SVG at every scale.
  m_minus = new ImageButton(
      QString(":/Images/Widgets/StartPage/UserInterface/Scale-Minus.%1").arg(GetImageFileSuffix()), this);
  m_minus->setObjectName("ScaleMinus");
  m_minus->setFocusPolicy(Qt::NoFocus);
  m_minus->setFixedSize(UIScaled(10), UIScaled(10));
  m_slider = new Slider(this);
  m_slider->setObjectName("ScaleSlider");
  m_slider->setRange(0, 20);
  m_slider->setValue(m_start);
  m_plus = new ImageButton(QString(":/Images/Widgets/StartPage/UserInterface/Scale-Plus.%1").arg(GetImageFileSuffix()),
                           this);
  m_plus->setObjectName("ScalePlus");
  m_plus->setFocusPolicy(Qt::NoFocus);
  m_plus->setFixedSize(UIScaled(10), UIScaled(10));
  // Set by hand, because the slider's signal is not connected yet when it gets its first value.
  m_minus->setEnabled(m_start > 0);
  m_plus->setEnabled(m_start < 20);
  layout->addWidget(m_minus, 0, Qt::AlignCenter);
  layout->addWidget(m_slider);
  layout->addWidget(m_plus, 0, Qt::AlignCenter);
  connect(m_minus, &QPushButton::clicked, this, [this]() { m_slider->setValue(m_slider->value() - 1); });
  connect(m_plus, &QPushButton::clicked, this, [this]() { m_slider->setValue(m_slider->value() + 1); });
  // Connected last, so that building the widget does not store a factor: one lying between two
  // positions would be replaced by the truncated one.
  connect(m_slider, &QSlider::valueChanged, this, &ScaleWidget::OnValueChanged);
}

void StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::OnValueChanged(int value) {
  m_minus->setEnabled(value > 0);
  m_plus->setEnabled(value < 20);
  CommonUIOptions::Instance().SetUIScaleFactor(FactorOfPosition(value, GetMaxUIScaleFactor()));
  // Moving back to the start position sends false, which withdraws the restart notice.
  emit RestartRequired(value != m_start);
}

} // namespace Vyk
} // namespace Brevanteclor
