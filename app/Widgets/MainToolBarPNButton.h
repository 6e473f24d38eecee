#pragma once
// A checked promotion notice as a button: up to three centred lines in their
// styles; a click opens the notice's address and, unless the notice says
// otherwise, dismisses it for good.
#include "app/Widgets/MainToolBarLicensingButton.h"

class QLabel;

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::PNButton : public MainToolBar::LicensingButton {
  Q_OBJECT
public:
  // Style codes of a line.
  enum PNLineStyle : int { StyleNormalSmall = 1, StyleNormalBig = 2, StyleFocusedSmall = 3, StyleFocusedBig = 4 };

  PNButton(const QString& style1, const QString& text1, const QString& style2, const QString& text2,
           const QString& style3, const QString& text3, const QString& url, const QString& id, const QString& hide,
           QWidget* parent);
  // A style's name as its code; an unknown name (case counts) is the first.
  static PNLineStyle GetPNLineStyle(const QString& name);
  static void ApplyPNLineStyle(QLabel* label, PNLineStyle style);
  QList<QLabel*> GetLines() const { return m_lines; }

public slots:
  void OnClicked();

private:
  QString m_url;
  QString m_id;
  QString m_hide;
  QList<QLabel*> m_lines;
};

} // namespace Vyk
} // namespace Brevanteclor
