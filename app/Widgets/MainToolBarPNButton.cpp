/*
 * Turns the fields of a notice into a button and acts on its click. The constructor stacks one
 * label per non-empty text, passing each style name through GetPNLineStyle and the resulting code
 * to ApplyPNLineStyle. The address, id and hide fields are only kept there; OnClicked reads them
 * later.
 */
#include "app/Widgets/MainToolBarPNButton.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/Widgets/MainToolBarLicensingButtonLabel.h"

#include <QUrl>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

MainToolBar::PNButton::PNButton(const QString& style1, const QString& text1, const QString& style2,
                                const QString& text2, const QString& style3, const QString& text3, const QString& url,
                                const QString& id, const QString& hide, QWidget* parent)
    : LicensingButton(parent), m_url(url), m_id(id), m_hide(hide) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addStretch();
  const QString* lines[3][2] = {{&style1, &text1}, {&style2, &text2}, {&style3, &text3}};
  for (const auto& line : lines) {
    // An empty text takes no row, and the stretches above and below keep the remaining lines
    // centred in height.
    if (line[1]->isEmpty())
      continue;
    auto* label = new LicensingButton::Label(*line[1], this);
    ApplyPNLineStyle(label, GetPNLineStyle(*line[0]));
    layout->addWidget(label, 0, Qt::AlignHCenter);
    m_lines << label;
  }
  layout->addStretch();
  connect(this, &QPushButton::clicked, this, &PNButton::OnClicked);
}

MainToolBar::PNButton::PNLineStyle MainToolBar::PNButton::GetPNLineStyle(const QString& name) {
  if (name == "StyleNormalBig")
    return StyleNormalBig;
  if (name == "StyleFocusedSmall")
    return StyleFocusedSmall;
  if (name == "StyleFocusedBig")
    return StyleFocusedBig;
  // An empty or unknown name ends here, so a notice with a misspelt style still shows its line.
  return StyleNormalSmall;
}

void MainToolBar::PNButton::ApplyPNLineStyle(QLabel* label, PNLineStyle style) {
  if (!label)
    return;
  // Indexed by style code less one; the big lines are bold at 12 pixels.
  static const char* const sheets[] = {
      "QLabel{font-family: \"Open Sans\";font-size: %1px;color: white;}",
      "QLabel{font-family: \"Open Sans\";font-size: %1px;font-weight: bold;color: white;}",
      "QLabel{font-family: \"Open Sans\";font-size: %1px;color: rgb(247, 105, 0);}",
      "QLabel{font-family: \"Open Sans\";font-size: %1px;font-weight: bold;color: rgb(247, 105, 0);}"};
  // A code outside 1 to 4 falls back to 1, which keeps the index below within the four sheets.
  // StyleFocusedBig, for example, is 4 and takes sheets[3] at a scaled 12 pixels.
  const int code = style >= StyleNormalSmall && style <= StyleFocusedBig ? style : StyleNormalSmall;
  const bool big = code == StyleNormalBig || code == StyleFocusedBig;
  label->setStyleSheet(QString(sheets[code - 1]).arg(UIScaled(big ? 12 : 10)));
}

void MainToolBar::PNButton::OnClicked() {
  // The address was checked against the notice server when the notice came.
  if (!m_url.isEmpty())
    DesktopLauncher::OpenUrl(QUrl(m_url));
  // Only the exact text "false" keeps the button; an empty value or "False" dismisses it.
  if (m_hide == "false")
    return;
  // Without an id nothing is stored to ignore, and the notice is merely hidden.
  if (!m_id.isEmpty())
    MainUIOptions::Instance()->SetPNIDToIgnore(m_id);
  hide();
}

} // namespace Vyk
} // namespace Brevanteclor
