#pragma once
// The second dialog frame: frameless, a saturated blue with a dark outline,
// white text, the same in both interface themes; an optional close button in
// the top-right corner. The about box is built on it.
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/PushButton.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class LicensingDialog : public QDialog {
  Q_OBJECT
public:
  // Margins in tens of pixels (scaled).
  LicensingDialog(int left, int top, int right, int bottom, QWidget* parent, Qt::WindowFlags flags);

  // White text of 12 pixels.
  class SmallLabel : public QLabel {
  public:
    SmallLabel(const QString& text, QWidget* parent);
  };
  // The program's name, white, 24 pixels.
  class AppLogolabel : public QLabel {
  public:
    explicit AppLogolabel(QWidget* parent);
  };
  // The program's icon, a square of 39 pixels (small) or 68 (large).
  class Icon : public QWidget {
  public:
    Icon(bool small, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
  };
  // The icon with the program's name beside it, on the left of a row.
  class IconLogo : public QWidget {
  public:
    IconLogo(bool small, QWidget* parent);
  };
  // The agreement's text: a white panel with a light grey border, grey when
  // disabled; 11-pixel text.
  class TextEdit : public QTextEdit {
  public:
    explicit TextEdit(QWidget* parent);
  };
  // A light button of 150 by 32 pixels over its state pictures, with bold
  // black text, grey when disabled; the same in both interface themes.
  class StandardButton : public PushButton {
  public:
    StandardButton(const QString& text, QWidget* parent);
  };
  // A white cross of 28 by 24 pixels that takes no keyboard focus.
  class CloseButton : public ImageButton {
  public:
    explicit CloseButton(QWidget* parent);
  };


protected:
  // The last step of a subclass constructor: the close button (optional)
  // and the fixed-size layout.
  void FinishLayout(bool closeButton);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // The frame's dark-blue outline and its blue body, the same in every theme.
  QColor m_borderColor;
  QColor m_fillColor;
  QVBoxLayout* m_mainLayout;
  CloseButton* m_closeButton = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
