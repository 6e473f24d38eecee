#pragma once
// The details of a signature card: tamper, clock and modification sentences
// and the certificates' findings, on the status colour. A label or box whose
// text was empty when the card was built is never created.
#include "app/Widgets/TextEdit.h"
#include "app/Wrappers/DigSigDetails.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class Label;

class BottomCardWidget : public QWidget {
  Q_OBJECT
public:
  // Fixes its height to its text at every show.
  class BottomCardTextWidget : public TextEdit {
  public:
    explicit BottomCardTextWidget(QWidget* parent) : TextEdit(parent) {}

  protected:
    void showEvent(QShowEvent* event) override;
  };

  BottomCardWidget(const QString& tamper, const QString& clock, const QString& modification, const QString& text,
                   const DigSigDetails& details, QWidget* parent);
  // A text whose label or box was not created is dropped.
  void SetTexts(const QString& tamper, const QString& clock, const QString& modification, const QString& text,
                DigSigStatus status);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Label* m_tamper = nullptr;
  Label* m_clock = nullptr;
  Label* m_modification = nullptr;
  BottomCardTextWidget* m_details = nullptr;
  DigSigStatus m_status;
};

} // namespace Vyk
} // namespace Brevanteclor
