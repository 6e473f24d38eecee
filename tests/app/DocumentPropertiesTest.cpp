#include "app/Dialogs/DocumentInformationDialog.h"
#include "app/DocumentPropertiesEditing/DocumentPropertiesEditingController.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"
#include "app/Widgets/TextEdit.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FakeDocView.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

TEST(DocumentProperties, NoViewOnlyLogs) {
  Vyk::DocumentPropertiesEditingController controller(nullptr, nullptr);
  controller.DoPropertiesEditing();
  EXPECT_TRUE(AppTest::ReadMainLog().contains(
      "Vyk::DocumentPropertiesEditingController::DoPropertiesEditing: Error, current doc view is null object"));
}

TEST(DocumentProperties, ShowsTheFourFieldsReadOnly) {
  AppTest::FakeDocView view;
  view.document.info = {{"Title", "T"}, {"Author", "A"}, {"Subject", "S"}, {"Keywords", "k1\nk2"}};
  Vyk::DocumentPropertiesEditingController controller(nullptr, nullptr);
  controller.SetMainDocView(&view);
  bool checked = false;
  AppTest::OnNextModal([&checked](QWidget* w) {
    auto* dialog = qobject_cast<Vyk::DocumentInformationDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Document Information");
    EXPECT_EQ(dialog->GetTitleEdit()->text(), "T");
    EXPECT_EQ(dialog->GetAuthorEdit()->text(), "A");
    EXPECT_EQ(dialog->GetSubjectEdit()->text(), "S");
    EXPECT_EQ(dialog->GetKeywordsEdit()->toPlainText(), "k1\nk2");
    EXPECT_TRUE(dialog->GetTitleEdit()->isReadOnly());
    EXPECT_TRUE(dialog->GetKeywordsEdit()->isReadOnly());
    EXPECT_EQ(dialog->GetButton()->text(), "&Close");
    checked = true;
  });
  view.SetUndoState(false, false, true);
  controller.DoPropertiesEditing();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(view.undo.IsClean()) << "showing the information changes nothing";
}

TEST(DocumentProperties, ReadingErrorsGiveABoxOrALogLine) {
  AppTest::FakeDocView view;
  Vyk::DocumentPropertiesEditingController controller(nullptr, nullptr);
  controller.SetMainDocView(&view);
  view.document.throwKind = 1;
  QString kind;
  AppTest::OnNextModal([&kind](QWidget* w) { kind = w->metaObject()->className(); });
  controller.DoPropertiesEditing();
  EXPECT_EQ(kind, "Brevanteclor::Vyk::ErrorMessageDialog");
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Code: MUZ::ERR_PDF_SYNTAX, Function: FakeDocument"));
  view.document.throwKind = 3;
  controller.DoPropertiesEditing();
  EXPECT_TRUE(AppTest::ReadMainLog().contains("DoPropertiesEditing: Some unknown exception is caught"));
}

TEST(DocumentProperties, EditableFormOffersCancel) {
  Vyk::DocumentInformationDialog dialog(nullptr);
  bool shown = false;
  AppTest::OnNextModal([&](QWidget*) {
    shown = true;
    EXPECT_EQ(dialog.GetButton()->text(), "&Cancel");
    EXPECT_FALSE(dialog.GetTitleEdit()->isReadOnly());
    EXPECT_FALSE(dialog.GetKeywordsEdit()->isReadOnly());
    EXPECT_TRUE(dialog.GetTitleEdit()->text().isEmpty());
  });
  dialog.ShowInformation(true, {});
  EXPECT_TRUE(shown);
}

} // namespace
