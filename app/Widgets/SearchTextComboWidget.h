#pragma once
// The framed part of the search box: the editable list, a thin separator and
// the "Search Next" button.
#include "app/Widgets/SearchTextWidget.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

class SearchTextWidget::SearchTextComboWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit SearchTextComboWidget(QWidget* parent);
  void SetUITheme(UITheme theme) override;

  SearchTextComboBox* GetComboBox() const { return m_comboBox; }

signals:
  // Declared for a backward search; nothing sends it.
  void SearchPrev();
  void SearchNext();
  void EscapeSearch();

public slots:
  void OnTextChanged(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  static QString FrameStyleSheet(UITheme theme);

  SearchTextComboBox* m_comboBox;
  QWidget* m_separator;
  ImageCaptionButton* m_next;
};

} // namespace Vyk
} // namespace Brevanteclor
