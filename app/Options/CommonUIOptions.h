#pragma once
// The interface options every start needs before anything is shown:
// Options.UI.xml in the user folder (scale factors and theme).
#include "app/Common/UIHelpers.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class CommonUIOptions {
public:
  virtual ~CommonUIOptions() = default;
  static CommonUIOptions& Instance();
  // From the user folder; no file: both factors 0 (automatic), the theme
  // as it was. A damaged file gives what was read before the damage.
  void Load();
  void Load(const QString& path);
  void Save();
  void Save(const QString& path);

  double GetUIScaleFactor() { return m_uiScaleFactor; }
  void SetUIScaleFactor(double factor);
  double GetContentScaleFactor() { return m_contentScaleFactor; }
  void SetContentScaleFactor(double factor);
  UITheme GetUITheme() { return m_theme; }
  void SetUITheme(UITheme theme) { m_theme = theme; }

private:
  CommonUIOptions() = default;

  double m_uiScaleFactor = 0;
  double m_contentScaleFactor = 0;
  UITheme m_theme = Dark;
  // The file read was damaged: a copy is kept before it is written again.
  bool m_damaged = false;
};

} // namespace Vyk
} // namespace Brevanteclor
