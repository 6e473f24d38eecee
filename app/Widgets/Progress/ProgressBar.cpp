#include "app/Widgets/Progress/ProgressBar.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAlignment(Qt::AlignCenter);
  setFixedSize(UIScaled(300), UIScaled(10));
  // clang-format off
  setStyleSheet(QString("QProgressBar{border: %1px solid gray;border-radius: %1px;color: black;}QProgressBar::chunk{background-color: rgb(0, 164, 212);}")
                    .arg(UIScaled(1)));
  // clang-format on
}

QString ProgressBar::text() const { return m_prefix + QProgressBar::text(); }

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor
