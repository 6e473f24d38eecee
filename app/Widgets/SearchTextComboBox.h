#pragma once
// The search box's editable list of recent texts (newest first, at most 20):
// Return inserts a new text at the top and asks for the next hit.
#include "app/Widgets/SearchTextWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QComboBox>

namespace Brevanteclor {
namespace Vyk {

class SearchTextWidget::SearchTextComboBox : public QComboBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class LineEdit;
  class ListView;

  explicit SearchTextComboBox(QWidget* parent);
  void SetUITheme(UITheme theme) override;
  LineEdit* GetLineEdit() const { return m_lineEdit; }

signals:
  void SearchNext();
  void EscapeSearch();
  void TextChanged(const QString& text);

public slots:
  void OnSearchNext();

protected:
  bool event(QEvent* event) override;

private:
  LineEdit* m_lineEdit;
  ListView* m_listView;
};

} // namespace Vyk
} // namespace Brevanteclor
