#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/Views/MainDocViewPageItem.h"

#include <QFont>
#include <QWidget>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldItem(AcroFormPtr field, QObject* parent)
    : QObject(parent), m_acroForm(std::move(field)) {}

AcroFormFieldItem::~AcroFormFieldItem() = default;

MainDocViewPageItem* AcroFormFieldItem::MainViewPageItemOf(QGraphicsItem* layer) {
  return qobject_cast<MainDocViewPageItem*>(BasicPageItem::PageItemOf(layer));
}

QFont AcroFormFieldItem::WidgetFont(const AcroFormField& field, const QWidget& widget) {
  QFont font(field.GetFontFamily());
  font.setWeight(field.IsFontBold() ? QFont::Bold : QFont::Normal);
  font.setItalic(field.IsFontItalic());
  const qreal size = std::max<qreal>(1, field.GetFontSize() - 0.5);
  font.setPointSizeF(size * 72.0 / std::max(1, widget.logicalDpiY()));
  return font;
}

} // namespace Vyk
} // namespace Brevanteclor
