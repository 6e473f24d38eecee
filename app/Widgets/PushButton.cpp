#include "app/Widgets/PushButton.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

namespace PushButtonDetail {
const char* const kDashSuffixes[5] = {"-Normal", "-Pressed", "-Hover", "-Disabled", "-Focus"};
const char* const kUnderscoreSuffixes[5] = {"_normal", "_down", "_hover", "_disabled", "_focus"};
} // namespace PushButtonDetail

PushButton::PushButton(const QString& imagePath, bool dashStyle, const QString& text, int fontPixelSize,
                       QWidget* parent)
    : PictureStateButton(QString(), text, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setStyleSheet(QString("QPushButton{background-color: transparent;border: none;font-size: %1px;}").arg(fontPixelSize));
  SetImage(imagePath, dashStyle);
}

void PushButton::SetImage(const QString& path, bool dashStyle) {
  if (path.isEmpty())
    return;
  m_basePath = path;
  m_images.ResolveWithSuffixes(path, dashStyle ? PushButtonDetail::kDashSuffixes
                                               : PushButtonDetail::kUnderscoreSuffixes);
}

void PushButton::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    m_images.Draw(painter, CurrentPicture(), PictureRect());
  }
  QPushButton::paintEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
