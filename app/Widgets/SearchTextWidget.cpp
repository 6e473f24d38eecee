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
    button->setFixedSize(UIScaled(24), UIScaled(24));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setChecked(on);
    layout->addWidget(button);
    return button;
  };
  m_wholeWords = toggle(":Images/Widgets/SearchTextWidget/WholeWords.%1", "wholeWords", tr("Whole Words Only"),
                        MainUIOptions::Instance()->GetSearchWholeWords());
  m_caseSensitive = toggle(":Images/Widgets/SearchTextWidget/CaseSensitive.%1", "caseSensitive", tr("Case-sensitive"),
                           MainUIOptions::Instance()->GetSearchCaseSensitive());
  connect(m_wholeWords, &QAbstractButton::clicked, this, &SearchTextWidget::OnWholeWordsCheckClicked);
  connect(m_caseSensitive, &QAbstractButton::clicked, this, &SearchTextWidget::OnCaseSensitiveCheckClicked);
  connect(m_combo, &SearchTextComboWidget::SearchPrev, this, &SearchTextWidget::OnSearchPrev);
  connect(m_combo, &SearchTextComboWidget::SearchNext, this, &SearchTextWidget::OnSearchNext);
  connect(m_combo, &SearchTextComboWidget::EscapeSearch, this, &SearchTextWidget::OnEscapeSearch);
}

SearchTextWidget::SearchTextComboBox* SearchTextWidget::GetComboBox() const { return m_combo->GetComboBox(); }

ImageCaptionButton* SearchTextWidget::GetSearchNextButton() const { return m_combo->GetSearchNextButton(); }

void SearchTextWidget::SetMainDocView(MainDocView* view) {
  disconnect(m_sessionDone);
  m_view = view;
  if (view && view->GetSearchTextController())
    m_sessionDone = connect(view->GetSearchTextController(), &SearchTextController::SearchingSessionDone, this,
                            &SearchTextWidget::SetFocus);
}

void SearchTextWidget::SetButtonsTheme(UITheme theme) {
  for (ImageCaptionButton* button : {m_wholeWords, m_caseSensitive})
    button->SetImage(theme, button->GetImage());
}

void SearchTextWidget::SetFocus() {
  QLineEdit* edit = GetComboBox()->GetLineEdit();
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
  m_view->GetSearchTextController()->SearchNext(GetComboBox()->currentText());
}

void SearchTextWidget::OnWholeWordsCheckClicked(bool checked) {
  MainUIOptions::Instance()->SetSearchWholeWords(checked);
}

void SearchTextWidget::OnCaseSensitiveCheckClicked(bool checked) {
  MainUIOptions::Instance()->SetSearchCaseSensitive(checked);
}

void SearchTextWidget::OnEscapeSearch() {
  // Escape ends the search: the hit's mark goes and the view takes the keys.
  if (!m_view)
    return;
  if (m_view->GetSearchTextController())
    m_view->ClearSearchResult();
  m_view->setFocus(Qt::ShortcutFocusReason);
}

} // namespace Vyk
} // namespace Brevanteclor
