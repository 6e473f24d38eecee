#include "app/Options/WatermarkOptions.h"

#include "app/Common/ApplicationFolders.h"

#include <QFileInfo>

namespace Brevanteclor {
namespace Vyk {

WatermarkOptions* WatermarkOptions::Instance() {
  static WatermarkOptions options;
  return &options;
}

void WatermarkOptions::LoadOrDefault() { m_fileFound = QFileInfo(GetUserDirPath(true) + "Watermark.wmkt").isFile(); }

} // namespace Vyk
} // namespace Brevanteclor
