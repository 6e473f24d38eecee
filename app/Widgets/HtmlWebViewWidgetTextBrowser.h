#pragma once
// The read-only browser of a downloaded page, with themed scroll bars.
#include "app/Widgets/HtmlWebViewWidget.h"

#include <QTextBrowser>

namespace Brevanteclor {
namespace Vyk {

class HtmlWebViewWidget::TextBrowser : public QTextBrowser, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit TextBrowser(HtmlWebViewWidget* parent);
  void SetUITheme(UITheme theme) override;
  // How many times a page was loaded (tests).
  int GetLoadCount() const { return m_loads; }
  // Only files of the copy's folder, named by a plain name, are read.
  QVariant loadResource(int type, const QUrl& name) override;

private:
  void OnAnchorClicked(const QUrl& link);
  int m_loads = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
