/*
 * Fills the list from a table of dash patterns and paints each as a sample line. m_patterns runs
 * parallel to the model's rows: AppendPattern adds to both, and the delegate, GetCurrentPattern
 * and SelectPattern find a pattern by its row number. Sorting the model or removing an item alone
 * would therefore pair rows with the wrong patterns. The colour and cap live in the delegate, from
 * which PenOfPattern builds the pen for the rows and for the closed box.
 */
#include "app/Widgets/DashPatternComboBox.h"

#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"

#include <QByteArray>
#include <QDataStream>
#include <QPainter>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace Brevanteclor {
namespace Vyk {

namespace DashPatternComboBoxTable {
struct Record {
  double values[22];
  double phase;
};
// A 0 ends a record early.
const Record kRecords[26] = {
    {{0}, 0},
    {{2, 2}, 0},
    {{4, 4}, 0},
    {{8, 8}, 0},
    {{2, 1}, 0},
    {{4, 1}, 0},
    {{4, 2}, 0},
    {{8, 1}, 0},
    {{8, 2}, 0},
    {{8, 4}, 0},
    {{1, 2}, 0},
    {{1, 4}, 0},
    {{2, 4}, 0},
    {{1, 8}, 0},
    {{2, 8}, 0},
    {{4, 8}, 0},
    {{4, 2, 4, 2, 4, 2, 2, 2}, 0},
    {{4, 2, 4, 2, 2, 2}, 0},
    {{4, 2, 2, 2}, 0},
    {{4, 2, 4, 2, 4, 2, 2, 2, 2, 2}, 0},
    {{4, 2, 4, 2, 2, 2, 2, 2}, 0},
    {{4, 3, 2, 3, 2, 3}, 0},
    {{4, 2, 4, 2, 4, 2, 2, 2, 2, 2, 2, 2}, 0},
    {{4, 3, 4, 3, 2, 3, 2, 3, 2, 3}, 0},
    {{4, 3, 2, 3, 2, 3, 2, 3}, 0},
    {{40, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3}, 0},
};
} // namespace DashPatternComboBoxTable

DashPatternComboBox::DashPatternComboBox(QWidget* parent) : ComboBox(parent) {
  for (const DashPatternComboBoxTable::Record& record : DashPatternComboBoxTable::kRecords) {
    DashPattern pattern;
    for (double v : record.values) {
      // A zero cannot be a length here, as it ends the record. The first record thus gives no
      // dashes at all, which PenOfPattern draws as a solid line, while the last one fills all 22
      // places and ends with the array.
      if (v == 0)
        break;
      pattern.dashes << v;
    }
    // Dashes and gaps come in pairs, and QPen wants an even count. A record of 4, 2, 4 would
    // become 4, 2, 4, 4.
    if (pattern.dashes.size() % 2 != 0) {
      QString text = "Odd number of dash definition: ";
      for (double v : pattern.dashes)
        text += QString(" %1,").arg(v);
      VYK_LOG << text + ". Last value repeated!";
      pattern.dashes << pattern.dashes.last();
    }
    pattern.phase = record.phase;
    AppendPattern(pattern);
  }
  // The box is the delegate's QObject parent and so deletes it; setItemDelegate takes no
  // ownership.
  m_delegate = new Delegate(this);
  setItemDelegate(m_delegate);
}

void DashPatternComboBox::AppendPattern(const DashPattern& pattern) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << qint32(pattern.dashes.size());
  for (double v : pattern.dashes)
    out << v;
  auto* item = new QStandardItem;
  item->setData(bytes, Qt::UserRole);
  item->setData(pattern.phase, Qt::UserRole + 1);
  if (auto* items = qobject_cast<QStandardItemModel*>(model()))
    items->appendRow(item);
  else
    delete item;
  m_patterns << pattern;
}

// Lengths and phase must be exactly equal, with no tolerance, so the same dashes at another phase
// count as a further pattern.
bool DashPatternComboBox::SamePattern(const DashPattern& a, const DashPattern& b) {
  return a.dashes == b.dashes && a.phase == b.phase;
}

DashPattern DashPatternComboBox::GetCurrentPattern() const { return m_patterns.value(currentIndex()); }

int DashPatternComboBox::IndexOfPattern(const DashPattern& pattern) const {
  for (int i = 0; i < m_patterns.size(); ++i)
    if (SamePattern(m_patterns[i], pattern))
      return i;
  return -1;
}

// A pattern the list lacks becomes its new last row: in a fresh box of 26 rows, 5, 5 goes to row
// 26. Signals are not blocked, so a change of row is reported by currentIndexChanged.
void DashPatternComboBox::SelectPattern(const DashPattern& pattern) {
  int row = IndexOfPattern(pattern);
  if (row < 0) {
    AppendPattern(pattern);
    row = m_patterns.size() - 1;
  }
  setCurrentIndex(row);
}

QPen DashPatternComboBox::PenOfPattern(const DashPattern& pattern) const {
  QPen pen;
  pen.setWidth(UIScaled(3));
  if (!pattern.dashes.isEmpty()) {
    switch (m_delegate ? m_delegate->capStyle : LINE_CAP_FLAT) {
    case LINE_CAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
    case LINE_CAP_ROUND: pen.setCapStyle(Qt::RoundCap); break;
    case LINE_CAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
    default: break;
    }
    pen.setStyle(Qt::CustomDashLine);
    // QPen measures dashes in pen widths: with a flat pen 3 wide, 4, 2 paints a dash of 12 and a
    // gap of 6.
    pen.setDashPattern(pattern.dashes);
    pen.setDashOffset(pattern.phase);
  } else {
    pen.setStyle(Qt::SolidLine);
  }
  pen.setColor(m_delegate ? m_delegate->lineColor : QColor(Qt::black));
  return pen;
}

void DashPatternComboBox::SetLineColor(const QColor& color) {
  m_delegate->lineColor = color;
  update();
}

void DashPatternComboBox::SetLineWidth(double width) {
  m_delegate->lineWidth = width;
  update();
}

void DashPatternComboBox::SetLineCapStyle(LineCapStyle capStyle) {
  m_delegate->capStyle = capStyle;
  update();
}

void DashPatternComboBox::Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  painter->save();
  painter->setClipRect(option.rect, Qt::ReplaceClip);
  QColor color = lineColor;
  if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
    painter->fillRect(option.rect, option.palette.highlight());
    color = option.palette.color(QPalette::HighlightedText);
  }
  QPen pen = m_box->PenOfPattern(m_box->GetPattern(index.row()));
  // The pen comes in the line colour, which could vanish against the highlight, so the row's own
  // choice of colour is set over it.
  pen.setColor(color);
  painter->setPen(pen);
  const QRect r = option.rect;
  const int y = (r.top() + r.bottom()) / 2;
  painter->drawLine(r.left() + UIScaled(10), y, r.right() - UIScaled(10), y);
  painter->restore();
}

void DashPatternComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  if (!isEnabled())
    return;
  painter.setPen(PenOfPattern(GetCurrentPattern()));
  const QRect r = option.rect;
  const int y = (r.top() + r.bottom()) / 2;
  // The right end is inset twice to keep clear of the drop-down button, which is 16 wide: at scale
  // 1 a box 100 wide has its line from 10 to 79.
  painter.drawLine(r.left() + UIScaled(10), y, r.right() - 2 * UIScaled(10), y);
}

} // namespace Vyk
} // namespace Brevanteclor
