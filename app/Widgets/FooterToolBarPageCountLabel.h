#pragma once
// The number of pages of the bound view, empty with none.
#include "app/Widgets/FooterToolBarLabel.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class FooterToolBar::PageCountLabel : public FooterToolBar::Label {
  Q_OBJECT
public:
  explicit PageCountLabel(QWidget* parent);
  void SetMainDocView(MainDocView* view);

public slots:
  void OnPageCountChanged(quint32 pageCount);

private:
  // Not owned; a view that goes away unbinds itself.
  QPointer<MainDocView> m_view;
};

} // namespace Vyk
} // namespace Brevanteclor
