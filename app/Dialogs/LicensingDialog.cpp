#include "app/Dialogs/LicensingDialog.h"

#include "app/Common/UIHelpers.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

LicensingDialog::LicensingDialog(int left, int top, int right, int bottom, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Window | Qt::FramelessWindowHint), m_borderColor(9, 45, 84),
      m_fillColor(17, 90, 167), m_mainLayout(new QVBoxLayout) {
  setWindowTitle(QString());
  m_mainLayout->setContentsMargins(UIScaled(10 * left), UIScaled(10 * top), UIScaled(10 * right),
                                   UIScaled(10 * bottom));
  m_mainLayout->setSpacing(UIScaled(10));
}

LicensingDialog::SmallLabel::SmallLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setStyleSheet(QString("QLabel{color: white; font-family: \"Helvetica\"; font-size: %1px;}").arg(UIScaled(12)));
}

LicensingDialog::AppLogolabel::AppLogolabel(QWidget* parent)
    : QLabel(QStringLiteral("Tovi PDF Reader %1").arg(2), parent) {
  setStyleSheet(
      QString("QLabel{color: white; font-family: \"Roboto Condensed\"; font-size: %1px;}").arg(UIScaled(24)));
}

LicensingDialog::Icon::Icon(bool small, QWidget* parent) : QWidget(parent) {
  setFixedSize(UIScaled(small ? 39 : 68), UIScaled(small ? 39 : 68));
}

void LicensingDialog::Icon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QSvgRenderer(QStringLiteral(":/Images/AppIcon.svg")).render(&painter, QRectF(rect()));
}

LicensingDialog::IconLogo::IconLogo(bool small, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(UIScaled(10));
  row->addWidget(new Icon(small, this));
  row->addWidget(new AppLogolabel(this), 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addStretch();
}

LicensingDialog::TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent) {
  setStyleSheet(QString("QTextEdit{font-size: %1px; border: %2px solid rgb(209, 209, 209); border-radius: %2px; "
                        "background: white; color: black;}"
                        "QTextEdit:disabled{background: rgb(243, 243, 243);}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(2)));
}

LicensingDialog::StandardButton::StandardButton(const QString& text, QWidget* parent)
    : PushButton(":/Images/LicensingDialogs/StandardButton.svg", true, text, UIScaled(12), parent) {
  setFixedSize(UIScaled(150), UIScaled(32));
  setStyleSheet(QString("QPushButton{background-color: transparent;border: none;color: black;font-weight: bold;"
                        "font-family: \"Open Sans\";font-size: %1px;}"
                        "QPushButton:disabled{color: rgb(128, 128, 128);}")
                    .arg(UIScaled(12)));
}

LicensingDialog::CloseButton::CloseButton(QWidget* parent)
    : ImageButton(":/Images/LicensingDialogs/CloseButton.svg", parent) {
  setFixedSize(UIScaled(28), UIScaled(24));
  setFocusPolicy(Qt::NoFocus);
}

void LicensingDialog::FinishLayout(bool closeButton) {
  if (closeButton) {
    m_closeButton = new CloseButton(this);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
  }
  m_mainLayout->setSizeConstraint(QLayout::SetFixedSize);
  setLayout(m_mainLayout);
}

void LicensingDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(m_borderColor, UIScaled(1)));
  painter.setBrush(m_fillColor);
  painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

void LicensingDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (m_closeButton)
    m_closeButton->move(width() - UIScaled(10) - m_closeButton->width(), UIScaled(10));
}

} // namespace Vyk
} // namespace Brevanteclor
