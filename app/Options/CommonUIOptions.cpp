#include "app/Options/CommonUIOptions.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Options/XmlSettings.h"

#include <QFileInfo>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Larger factors make no usable interface on any screen.
const double kMaxFactor = 8;

double Clamped(double factor) {
  if (!std::isfinite(factor) || factor < 0)
    return 0;
  return std::min(factor, kMaxFactor);
}

QString FilePath() { return GetUserDirPath(true) + "Options.UI.xml"; }
} // namespace

CommonUIOptions* CommonUIOptions::Instance() {
  static CommonUIOptions options;
  return &options;
}

void CommonUIOptions::SetUIScaleFactor(double factor) { m_uiScaleFactor = Clamped(factor); }
void CommonUIOptions::SetContentScaleFactor(double factor) { m_contentScaleFactor = Clamped(factor); }

void CommonUIOptions::Load() {
  m_uiScaleFactor = 0;
  m_contentScaleFactor = 0;
  m_theme = Dark;
  if (!QFileInfo(FilePath()).isFile())
    return;
  XmlSettings settings(FilePath());
  m_damaged = settings.IsDamaged();
  if (settings.status() != QSettings::NoError)
    return;
  SetUIScaleFactor(settings.value("UIScaleFactor", 0).toDouble());
  SetContentScaleFactor(settings.value("ContentScaleFactor", 0).toDouble());
  SetUITheme(settings.value("UITheme", 0).toInt() == Light ? Light : Dark);
}

void CommonUIOptions::Save() const {
  if (m_damaged && QFileInfo(FilePath()).isFile())
    XmlSettings::KeepBackup(FilePath());
  m_damaged = false;
  XmlSettings settings(FilePath());
  settings.setValue("UIScaleFactor", m_uiScaleFactor);
  settings.setValue("ContentScaleFactor", m_contentScaleFactor);
  settings.setValue("UITheme", static_cast<int>(m_theme));
  settings.sync();
}

} // namespace Vyk
} // namespace Brevanteclor
