/*
 * Keeps an editable zoom box and a bound view in step. Zoom changes of the view are shown with
 * this object's signals blocked, so they don't return to the view. A chosen item leaves through
 * OnCurrentIndexChanged, either as ZoomToScale or as an application action. Typed text goes
 * through OnReturnPressed, which selects a matching item where it finds one and so joins the same
 * path. Factors are fractions (1.0 is 100%) held as item data, while the fitting items have no
 * data and are recognised by their text.
 */
#include "app/Widgets/ZoomComboBox.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Views/MainDocView.h"
#include "app/Widgets/ThemeStyle.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Six significant digits without trailing zeros: 1.25 gives "125%", 0.6667 gives "66.67%".
QString PercentText(double factor) { return QString("%1").arg(factor * 100, 0, 'g', 6) + "%"; }

// At most two digits after the point, cut.
QString CutDecimals(QString text) {
  // "33.3333" has its point at 2 and is cut to 5 characters, "33.33"; "12.5" is short enough to
  // stay as it is.
  const int point = text.indexOf('.');
  if (point >= 0 && text.size() > point + 3)
    text.truncate(point + 3);
  return text;
}
} // namespace

FooterToolBar::ZoomComboBox::ZoomComboBox(QWidget* parent)
    : ComboBox(parent), m_actualSizeText(tr("Actual Size")), m_fitPageText(tr("Fit Page")),
      m_fitWidthText(tr("Fit Width")) {
  setEditable(true);
  // Without this the line edit would complete a typed number to an item of the list.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  // Every part of the number is optional, so an empty field passes as well. QLineEdit sends
  // returnPressed only for text its validator accepts, which limits what OnReturnPressed has to
  // handle.
  const QRegExp pattern("([0-9]*)?(\\.)?([0-9]*)?%?|" + m_fitWidthText + "|" + m_fitPageText + "|" + m_actualSizeText,
                        Qt::CaseInsensitive, QRegExp::RegExp);
  lineEdit()->setValidator(new QRegExpValidator(pattern, this));
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZoomComboBox::OnCurrentIndexChanged);
  connect(lineEdit(), &QLineEdit::returnPressed, this, &ZoomComboBox::OnReturnPressed);
  ZoomComboBox::SetUITheme(GetCurrentUITheme());
}

void FooterToolBar::ZoomComboBox::SetUITheme(UITheme theme) {
  const int b = UIScaled(1);
  // The numbered places are filled in order: border and radius, font size, button height, button
  // width. The last rule is left open here and closed below, after its image is added.
  QString sheet =
      QString("QComboBox{\tborder: %1px solid " + RoleColor(theme, 12) + ";\tborder-radius: %1px;\tfont-size: %2px;" +
              "\tcolor: " + RoleColor(theme, 13) + ";\tbackground-color: " + RoleColor(theme, 10) +
              ";}QComboBox:disabled{\tborder: %1px solid " + RoleColor(theme, 12) +
              ";\tborder-radius: %1px;\tfont-size: %2px;\tcolor: " + RoleColor(theme, 14) +
              ";\tbackground-color: " + RoleColor(theme, 25) + ";}QComboBox QAbstractItemView{\tborder: %1px solid " +
              RoleColor(theme, 12) + ";\tcolor: " + RoleColor(theme, 13) + ";\tselection-color: " +
              RoleColor(theme, 13) +
              ";\toutline: 0px;}QComboBox::drop-down{\tsubcontrol-origin: margin;\tsubcontrol-position: center right;" +
              "\tmargin: " + MarginsStyleSheetValue(b, b, b, 0) + ";\theight: %3px;\twidth: %4px;")
          .arg(b)
          .arg(UIScaled(11))
          .arg(UIScaled(20))
          .arg(UIScaled(16));
  const QString normal = ExistingSuffixedImage(":/Images/OptionsDialog/drop-down-btn-normal.%1");
  sheet += "\timage: url(" + normal + ");}";
  // Among rules of equal weight the last one wins, so the order matters: hover overrides the open
  // state, and disabled overrides both.
  const char* const states[][2] = {
      {"QComboBox::drop-down", ":/Images/OptionsDialog/drop-down-btn-normal.%1"},
      {"QComboBox::drop-down:on", ":/Images/OptionsDialog/drop-down-btn-down.%1"},
      {"QComboBox::drop-down:hover", ":/Images/OptionsDialog/drop-down-btn-hover.%1"},
      {"QComboBox::drop-down:disabled", ":/Images/OptionsDialog/drop-down-btn-disabled.%1"}};
  for (const auto& state : states)
    sheet += QString(state[0]) + "{\timage: url(" + ExistingSuffixedImage(state[1]) + ");}";
  setStyleSheet(sheet);
  update();
}

void FooterToolBar::ZoomComboBox::SetMainDocView(MainDocView* view) {
  // The old view is held as a plain pointer and is used here, so it must still exist when another
  // view or null is set.
  if (m_view) {
    disconnect(m_view, &MainDocView::ZoomChanged, this, &ZoomComboBox::OnMainDocViewZoomChanged);
    disconnect(this, &ZoomComboBox::ZoomToScale, m_view, &MainDocView::OnZoomToScale);
    const QSignalBlocker block(this);
    clear();
  }
  m_view = view;
  if (!view)
    return;
  connect(view, &MainDocView::ZoomChanged, this, &ZoomComboBox::OnMainDocViewZoomChanged);
  connect(this, &ZoomComboBox::ZoomToScale, view, &MainDocView::OnZoomToScale);
  {
    // The first item added becomes the current one; unblocked, that would send its factor to the
    // view while the list is still being filled.
    const QSignalBlocker block(this);
    const QVector<double> factors = view->GetZoomFactors();
    for (int i = factors.size() - 1; i >= 0; --i)
      addItem(PercentText(factors[i]), double(factors[i]));
    addItem(m_actualSizeText);
    addItem(m_fitPageText);
    addItem(m_fitWidthText);
    // A starting choice, replaced below by the view's real zoom; -1 if the view has no factor of
    // 1.0.
    setCurrentIndex(FindFactor(1.0));
  }
  OnMainDocViewZoomChanged(view->GetZoom());
}

int FooterToolBar::ZoomComboBox::FindFactor(double factor) const {
  for (int i = 0; i < count(); ++i) {
    const QVariant data = itemData(i);
    // The validity test keeps the fitting items out: their missing data would read as 0 and match
    // a typed "0". The comparison is exact, so a factor that is merely close counts as not listed.
    if (data.isValid() && data.toDouble() == factor)
      return i;
  }
  return -1;
}

void FooterToolBar::ZoomComboBox::OnMainDocViewZoomChanged(Zoom zoom) {
  // Without the blocker, showing the view's zoom would run OnCurrentIndexChanged and command the
  // view again.
  const QSignalBlocker block(this);
  switch (zoom.fitting) {
  case ActualSize:
  case FitPage:
  case FitWidth: {
    const QString& text = zoom.fitting == ActualSize ? m_actualSizeText
                          : zoom.fitting == FitPage  ? m_fitPageText
                                                  : m_fitWidthText;
    const int index = findText(text, Qt::MatchFixedString);
    if (index >= 0)
      setCurrentIndex(index);
    break;
  }
  case Factor: {
    // A factor outside the list is shown as text, cut and not rounded: 0.66666 becomes "66.666"
    // and then "66.66%".
    const int index = FindFactor(zoom.factor);
    if (index >= 0)
      setCurrentIndex(index);
    else
      setEditText(CutDecimals(QString("%1").arg(zoom.factor * 100, 0, 'g', 6)) + "%");
    break;
  }
  default: break;
  }
}

void FooterToolBar::ZoomComboBox::TriggerAction(int id) {
  if (QAction* action = ActionManager::Instance()->GetAction(id))
    action->trigger();
}

// QComboBox updates the edit text before it reports the new index, so currentText() is already the
// chosen item's text here.
void FooterToolBar::ZoomComboBox::OnCurrentIndexChanged() {
  const QString text = currentText();
  if (text == m_actualSizeText)
    TriggerAction(int(ActionId::ActualSize));
  else if (text == m_fitPageText)
    TriggerAction(int(ActionId::FitPage));
  else if (text == m_fitWidthText)
    TriggerAction(int(ActionId::FitWidth));
  else
    emit ZoomToScale(itemData(currentIndex()).toDouble());
}

// "150%" becomes "150" and then 1.5, which selects the item if the view has that factor. "87.129"
// is cut to "87.12" and, if not listed, sent as 0.8712.
void FooterToolBar::ZoomComboBox::OnReturnPressed() {
  const QString typed = currentText();
  QString text = typed;
  text.replace(',', '.');
  if (text.endsWith('%'))
    text.chop(1);
  bool number = false;
  text.toDouble(&number);
  if (number) {
    text = CutDecimals(text);
    const double factor = text.toDouble() / 100;
    const int index = FindFactor(factor);
    if (index >= 0) {
      // Sends nothing itself: the index change runs OnCurrentIndexChanged, which emits the factor.
      setCurrentIndex(index);
    } else {
      {
        const QSignalBlocker block(this);
        setEditText(text + "%");
      }
      // The view refuses 0 and clamps the rest to its factors.
      emit ZoomToScale(factor);
    }
    return;
  }
  // Names match in any letter case. What is neither a number nor one of the first two names, such
  // as an empty field or a lone point, selects Actual Size.
  int index = -1;
  if (typed.compare(m_fitPageText, Qt::CaseInsensitive) == 0)
    index = findText(m_fitPageText, Qt::MatchFixedString);
  else if (typed.compare(m_fitWidthText, Qt::CaseInsensitive) == 0)
    index = findText(m_fitWidthText, Qt::MatchFixedString);
  else
    index = findText(m_actualSizeText, Qt::MatchFixedString);
  if (index >= 0)
    setCurrentIndex(index);
}

// These keys would move through the items, and every move would zoom the view; they are swallowed
// instead.
void FooterToolBar::ZoomComboBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: return;
  default: ComboBox::keyPressEvent(event);
  }
}

// The base class is not called, as it would change the current item. A purely horizontal turn has
// a delta of 0 and triggers nothing, but is accepted too, so it doesn't reach the parent.
void FooterToolBar::ZoomComboBox::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta > 0)
    TriggerAction(int(ActionId::ZoomIn));
  else if (delta < 0)
    TriggerAction(int(ActionId::ZoomOut));
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
