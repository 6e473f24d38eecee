#pragma once
// A clickable text: a press reports the link text (when there is one). It
// restyles through its own theme operation, which the theme walk does not
// reach unless a subclass is also a themed widget.
#include "app/Common/UIHelpers.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class LinkLabel : public QLabel {
  Q_OBJECT
public:
  LinkLabel(const QString& text, const QString& link, QWidget* parent);
  void SetTextAndLink(const QString& text, const QString& link);
  QString GetLink() const { return m_link; }
  virtual void SetUITheme(UITheme theme);

signals:
  void Clicked(QString link);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  QString m_link;
};

} // namespace Vyk
} // namespace Brevanteclor
