#pragma once
// The notice shown instead of copying when the selection lies on a scanned
// page. It names no product; a link to further help is shown only when the
// product page setting names one.
#include "app/Widgets/ImageButton.h"

#include <QDialog>
#include <QLabel>
#include <QUrl>
#include <functional>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class CopyOCRDocDialog : public QDialog {
  Q_OBJECT
public:
  // The cross at the top right that closes the notice.
  class CloseButton : public ImageButton {
  public:
    explicit CloseButton(QWidget* parent);
  };
  class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString& text, const QString& url, QWidget* parent);
    void SetLink(const QString& text, const QString& url);
    QString GetUrl() const { return m_url; }
    std::function<void(const QString&)> onClicked;

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString m_url;
  };

  // link: where the link goes; empty shows no link.
  CopyOCRDocDialog(QWidget* parent, const QUrl& link);
  // With the product page setting as the link.
  explicit CopyOCRDocDialog(QWidget* parent);
  LinkLabel* GetLinkLabel() const { return m_link; }
  QStringList GetTexts() const;

public slots:
  void OnLinkClicked(const QString& url);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* m_mainLayout;
  CloseButton* m_close;
  LinkLabel* m_link = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
