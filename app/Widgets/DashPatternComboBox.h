#pragma once
// A drop-down list of line dash patterns: each row shows a sample line drawn
// with its pattern in the colour and cap of the line being edited; the closed
// box shows the current row's sample. Solid first, 26 built in, and any
// further pattern the owner selects.
#include "app/Annotations/AnnotationTypes.h"
#include "app/Widgets/ComboBox.h"

#include <QColor>
#include <QPen>
#include <QStyledItemDelegate>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class DashPatternComboBox : public ComboBox {
  Q_OBJECT
public:
  class Delegate : public QStyledItemDelegate {
  public:
    explicit Delegate(DashPatternComboBox* box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QColor lineColor = Qt::black;
    double lineWidth = 1.0;
    // Flat until the owner says otherwise.
    LineCapStyle capStyle = LINE_CAP_FLAT;

  private:
    DashPatternComboBox* m_box;
  };

  explicit DashPatternComboBox(QWidget* parent);
  DashPattern GetCurrentPattern() const;
  int GetPatternCount() const { return m_patterns.size(); }
  int IndexOfPattern(const DashPattern& pattern) const;
  void SelectPattern(const DashPattern& pattern);
  DashPattern GetPattern(int row) const { return m_patterns.value(row); }
  // The pen a row's sample is drawn with, in the line colour.
  QPen PenOfPattern(const DashPattern& pattern) const;
  static bool SamePattern(const DashPattern& a, const DashPattern& b);
  const Delegate* GetDelegate() const { return m_delegate; }

public slots:
  void SetLineColor(const QColor& color);
  void SetLineWidth(double width);
  void SetLineCapStyle(Brevanteclor::Vyk::LineCapStyle capStyle);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void AppendPattern(const DashPattern& pattern);

  QVector<DashPattern> m_patterns;
  Delegate* m_delegate;
};

} // namespace Vyk
} // namespace Brevanteclor
