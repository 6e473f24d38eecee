#include "app/Widgets/SearchTextWidget.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Main/SearchTextController.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/MainDocView.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/SearchTextComboBox.h"
#include "app/Widgets/SearchTextComboBoxLineEdit.h"
#include "app/Widgets/SearchTextComboWidget.h"
#include "common/Errors.h"

#include <QHBoxLayout>

namespace Brevanteclor {
namespace Vyk {

SearchTextWidget::SearchTextWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(UIScaled(6));
  m_combo = new SearchTextComboWidget(this);
  layout->addWidget(m_combo);
  auto toggle = [this, layout](const char* image, const char* name, const QString& tip, bool on) {
    auto* button = new ImageCaptionButton(QString(image).arg(GetImageFileSuffix()), UIScaled(24), UIScaled(24), this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setChecked(on);
    layout->addWidget(button);
    return button;
  };
  m_wholeWords = toggle(":/Images/Widgets/SearchTextWidget/WholeWords.%1", "wholeWords", tr("Whole Words Only"),
                        MainUIOptions::Instance()->GetSearchWholeWords());
  m_caseSensitive = toggle(":/Images/Widgets/SearchTextWidget/CaseSensitive.%1", "caseSensitive", tr("Case-sensitive"),
                           MainUIOptions::Instance()->GetSearchCaseSensitive());
  connect(m_wholeWords, &QAbstractButton::clicked, this, &SearchTextWidget::OnWholeWordsCheckClicked);
  connect(m_caseSensitive, &QAbstractButton::clicked, this, &SearchTextWidget::OnCaseSensitiveCheckClicked);
  connect(m_combo, &SearchTextComboWidget::SearchPrev, this, &SearchTextWidget::OnSearchPrev);
  connect(m_combo, &SearchTextComboWidget::SearchNext, this, &SearchTextWidget::OnSearchNext);
}

void SearchTextWidget::SetMainDocView(MainDocView* view) {
  // A view already gone took its controller and the connection with it.
  if (m_view && m_view->GetSearchTextController())
    disconnect(m_view->GetSearchTextController(), &SearchTextController::SearchingSessionDone, this,
               &SearchTextWidget::SetFocus);
  m_view = view;
  if (view && view->GetSearchTextController())
    connect(view->GetSearchTextController(), &SearchTextController::SearchingSessionDone, this,
            &SearchTextWidget::SetFocus);
}

void SearchTextWidget::SetButtonsTheme(UITheme theme) {
  for (ImageCaptionButton* button : {m_wholeWords, m_caseSensitive})
    button->SetImage(theme, button->GetImage());
}

void SearchTextWidget::SetFocus() {
  QLineEdit* edit = m_combo->GetComboBox()->GetLineEdit();
  edit->setFocus(Qt::OtherFocusReason);
  edit->end(false);
}

void SearchTextWidget::OnSearchPrev() {}

void SearchTextWidget::OnSearchNext() {
  if (!m_view || !m_view->GetSearchTextController()) {
    ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_INCONSISTENCY), Q_FUNC_INFO, __LINE__), this);
    return;
  }
  // The field asks only with a text; the button is off without one.
  m_view->GetSearchTextController()->SearchNext(m_combo->GetComboBox()->currentText());
}

void SearchTextWidget::OnWholeWordsCheckClicked(bool checked) {
  MainUIOptions::Instance()->SetSearchWholeWords(checked);
}

void SearchTextWidget::OnCaseSensitiveCheckClicked(bool checked) {
  MainUIOptions::Instance()->SetSearchCaseSensitive(checked);
}

} // namespace Vyk
} // namespace Brevanteclor
