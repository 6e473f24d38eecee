#include "app/Widgets/PixmapButton.h"

namespace Brevanteclor {
namespace Vyk {

namespace PixmapButtonDetail {
const char* const kSuffixes[5] = {"_normal", "_down", "_hover", "_disabled", "_focus"};
} // namespace PixmapButtonDetail

PixmapButton::PixmapButton(const QString& imagePath, int imageWidth, int imageHeight, QWidget* parent)
    : ImageCaptionButton(NoPictures(), imageWidth, imageHeight, QString(), true, parent) {
  SetImage(imagePath);
}

PixmapButton::PixmapButton(const QString& imagePath, int imageWidth, int imageHeight, const QString& caption,
                           QWidget* parent)
    : ImageCaptionButton(NoPictures(), imageWidth, imageHeight, caption, false, parent) {
  SetImage(imagePath);
}

void PixmapButton::SetImage(const QString& path) {
  if (path.isEmpty())
    return;
  m_basePath = path;
  m_images.ResolveWithSuffixes(path, PixmapButtonDetail::kSuffixes);
}

} // namespace Vyk
} // namespace Brevanteclor
