#pragma once
// One signature of the signatures panel: a head that folds and unfolds the
// details below it.
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Wrappers/DigSigDetails.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class BottomCardWidget;
class TopCardWidget;

class SignatureCardWidget : public QWidget {
  Q_OBJECT
public:
  SignatureCardWidget(SignatureAcroFormPtr field, const DigSigDetails& details, QWidget* parent);
  void UpdateDetails(const DigSigDetails& details);

public slots:
  void OnTopCardPressed(SignatureAcroFormPtr field);

signals:
  void TopCardPressed(SignatureAcroFormPtr field);
  void CardResized(SignatureCardWidget* card);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Texts {
    QString tamper;
    QString clock;
    QString modification;
    QString details;
  };
  static Texts DetailTexts(const DigSigDetails& details);
  // Unfolds folded details, folds unfolded ones.
  void ToggleDetails();

  TopCardWidget* m_top;
  BottomCardWidget* m_bottom;
};

} // namespace Vyk
} // namespace Brevanteclor
