/*
 * Joins a field to the graphics item that draws it and takes its input. Input arrives through the
 * constructor's connections: a click activates the field and then runs the kind's OnClicked, while
 * losing the keyboard gives scrolling back to the pages. Images, geometry and the active look
 * travel the other way, from this object to the graphics item.
 */
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"

#include <QSignalBlocker>

namespace Brevanteclor {
namespace Vyk {

ButtonFormFieldMainViewItem::ButtonFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field,
                                                         BasicPageItem* pageItem,
                                                         AcroFormFieldBackgroundItem* widgetItem, QObject* parent)
    : MainViewAcroFormFieldItem(images, field, pageItem, parent), m_background(widgetItem) {
  UpdateGeometry();
  SetWidgetEnabled(true);
  // A click makes the field the current one before the kind acts on it.
  connect(m_background, &AcroFormFieldBackgroundItem::Clicked, this, &ButtonFormFieldMainViewItem::ActivateWidget);
  // Slots run in the order they were connected, so placing this before the ActivateWidget
  // connection would let the kind act on a field that is not yet current.
  connect(m_background, &AcroFormFieldBackgroundItem::Clicked, this, [this]() { OnClicked(); });
  connect(m_background, &AcroFormFieldBackgroundItem::Deactivated, this,
          &ButtonFormFieldMainViewItem::DeactivateWidget);
  connect(m_background, &AcroFormFieldBackgroundItem::TabPressed, this, &AcroFormFieldItem::NextFieldRequested);
  connect(m_background, &AcroFormFieldBackgroundItem::FocusGained, this, [this]() { emit FormFieldActivated(this); });
}

// The guarded pointer turns null if the graphics item was destroyed first, and deleting null does
// nothing.
ButtonFormFieldMainViewItem::~ButtonFormFieldMainViewItem() { delete m_background; }

void ButtonFormFieldMainViewItem::ActivateWidget() { emit FormFieldActivated(this); }

void ButtonFormFieldMainViewItem::DeactivateWidget() {
  emit SetScrollingEnabledRequest(true);
  if (m_background)
    m_background->SetState(AcroFormFieldBackgroundItem::Normal);
}

void ButtonFormFieldMainViewItem::UpdateGeometry() {
  if (m_acroForm)
    m_background->SetGeometry(m_acroForm->GetBoundingRect());
}

void ButtonFormFieldMainViewItem::UpdateState() {
  m_shownValue = ReadShownValue();
  RerenderImages();
}

void ButtonFormFieldMainViewItem::SetImages(QVector<QImage>& images) {
  if (m_background)
    m_background->SetImages(images);
}

void ButtonFormFieldMainViewItem::RerenderImages() {
  if (m_background)
    m_background->Invalidate();
}

void ButtonFormFieldMainViewItem::SetActive(bool active) {
  SetActiveFlag(active);
  m_background->SetState(active ? AcroFormFieldBackgroundItem::Active : AcroFormFieldBackgroundItem::Normal);
  if (active && !m_background->hasFocus()) {
    // A FocusGained sent while taking the focus would be forwarded as FormFieldActivated,
    // reporting an activation that is already under way.
    const QSignalBlocker blocker(m_background);
    m_background->setFocus(Qt::TabFocusReason);
  }
}

void ButtonFormFieldMainViewItem::SetWidgetEnabled(bool enabled) {
  // Enabling cannot override the field: with a missing or read-only one the item stays unpressable
  // even when enabled is true.
  m_background->SetPressable(enabled && m_acroForm && !m_acroForm->IsReadOnly());
}

} // namespace Vyk
} // namespace Brevanteclor
