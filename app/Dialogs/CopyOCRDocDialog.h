#pragma once
// The notice shown instead of copying when the selection lies on a scanned
// page: the copy cannot be done, and the converter's text recognition can.
// Frameless; it paints its own body and border in the theme in force.
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QDialog>
#include <QLabel>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class CopyOCRDocDialog : public QDialog, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class HeaderLabel : public QLabel, public virtual UIThemedWidget {
  public:
    HeaderLabel(const QString& text, QWidget* parent);
    void SetUITheme(UITheme theme) override;
  };
  class Label : public QLabel, public virtual UIThemedWidget {
  public:
    Label(const QString& text, QWidget* parent);
    void SetUITheme(UITheme theme) override;
  };
  class SmallTitleLabel : public QLabel, public virtual UIThemedWidget {
  public:
    SmallTitleLabel(const QString& text, QWidget* parent);
    void SetUITheme(UITheme theme) override;
  };
  class LinkLabel;
  // The product logo, drawn from its picture at every size.
  class Icon : public QWidget {
  public:
    Icon(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
  };
  // The cross at the top right that closes the notice.
  class CloseButton : public ImageButton {
  public:
    CloseButton(QWidget* parent);
  };

  CopyOCRDocDialog(QWidget* parent, Qt::WindowFlags flags);
  void SetUITheme(UITheme theme) override;

public slots:
  void OnLinkClicked(const QString& url);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* m_mainLayout;
  CloseButton* m_closeButton;
  LinkLabel* m_linkLabel;
};

// A clickable text; a press sends its target when it has one.
class CopyOCRDocDialog::LinkLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  LinkLabel(const QString& text, const QString& url, QWidget* parent);
  void SetLink(const QString& text, const QString& url) {
    setText(text);
    this->url = url;
  }
  void SetUITheme(UITheme theme) override;

  QString url;

signals:
  void Clicked(QString url);

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
