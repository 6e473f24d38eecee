#pragma once
// The interface options every start needs before anything is shown:
// Options.UI.xml in the user folder (scale factors and theme).
#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

class CommonUIOptions {
public:
  static CommonUIOptions* Instance();
  // Missing or unreadable file: both factors 0 (automatic), dark theme.
  void Load();
  void Save() const;

  double GetUIScaleFactor() const { return m_uiScaleFactor; }
  void SetUIScaleFactor(double factor);
  double GetContentScaleFactor() const { return m_contentScaleFactor; }
  void SetContentScaleFactor(double factor);
  UITheme GetUITheme() const { return m_theme; }
  void SetUITheme(UITheme theme) { m_theme = theme == Light ? Light : Dark; }

private:
  // The file read was damaged: a copy is kept before it is written again.
  mutable bool m_damaged = false;
  double m_uiScaleFactor = 0;
  double m_contentScaleFactor = 0;
  UITheme m_theme = Dark;
};

} // namespace Vyk
} // namespace Brevanteclor
