#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocViewPageItem.h"

#include <QFont>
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

QFont AcroFormFieldItem::WidgetFont(AcroFormField& field) {
  QFont font(field.GetFontFamily());
  font.setWeight(field.IsFontBold() ? QFont::Bold : QFont::Normal);
  font.setItalic(field.IsFontItalic());
  // Points of the page: the page item already turns them into pixels by the
  // screen's DPI, so only the content scale is left to apply.
  double content = GetContentScaleFactor();
  if (!std::isfinite(content) || content <= 0)
    content = 1;
  const qreal size = (field.GetFontSize() - 0.5) * content;
  // A field that sizes its text itself (font size 0) keeps the widget's
  // default: Qt refuses a size that is not above 0.
  if (size > 0)
    font.setPointSizeF(size);
  return font;
}

} // namespace Vyk
} // namespace Brevanteclor
