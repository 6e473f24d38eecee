#pragma once
// The footer's page field: Return asks the bound view for the typed page,
// which ignores a number that is no page of it; the field shows the page the
// view reports as current. It keeps no page of its own beyond its text.
#include "app/Widgets/FooterToolBar.h"

#include <QLineEdit>
#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class FooterToolBar::PageNoLineEdit : public QLineEdit, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit PageNoLineEdit(QWidget* parent);
  void SetMainDocView(MainDocView* view);
  void SetUITheme(UITheme theme) override;
  // The text as the page number Return sends: no number, or one beyond 32
  // bits, is 0 (which no view takes); leading zeros do not count.
  static quint32 ParsePageNo(const QString& text);

signals:
  void PageNoChanged(quint32 pageNo);

public slots:
  void SetPageNo(quint32 pageNo);
  void OnReturnPressed();

private:
  // Not owned; a view that goes away unbinds itself.
  QPointer<MainDocView> m_view;
};

} // namespace Vyk
} // namespace Brevanteclor
