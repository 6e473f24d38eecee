#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocViewPageItem.h"

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldItem(int viewKind, QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                                     QObject* parent)
    : QObject(parent), m_acroForm(std::move(field)), m_viewKind(viewKind), m_pageItem(pageItem) {
  Q_UNUSED(images);
}

QGraphicsItem* AcroFormFieldItem::FormFieldsLayerOf(BasicPageItem* pageItem) {
  if (!pageItem)
    return nullptr;
  if (QGraphicsItem* layer = pageItem->GetLayerItem())
    return layer;
  return pageItem;
}

QSize AcroFormFieldItem::GetImageSize() const {
  const qreal scale = m_pageItem ? m_pageItem->GetFormsRenderScale() : 0;
  if (!m_acroForm || !(scale > 0))
    return QSize();
  const QRectF area = m_acroForm->GetBoundingRect();
  // Halves away from zero, and a size is never negative.
  return QSize(static_cast<int>(std::floor(std::abs(area.width()) * scale + 0.5)),
               static_cast<int>(std::floor(std::abs(area.height()) * scale + 0.5)));
}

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
