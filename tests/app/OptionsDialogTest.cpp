/*
 * Drives the options dialog through its own widgets and compares the four stored preferences
 * before and after. Both cases work on the one shared options instance, so the fixture takes a
 * snapshot in SetUp and writes it back in TearDown. A case stores its starting values first and
 * then builds the dialog, which shows what is stored at that moment. OK carries the widgets' state
 * into the options; Escape, close and reject leave them alone.
 */
#include "app/Dialogs/OptionsDialog.h"
#include "app/Options/MainUIOptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// The four viewer-preference options, kept and put back around each case.
class OptionsDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_options = Vyk::MainUIOptions::Instance();
    m_saved = {m_options->GetReadApplyDocViewerPreferences(), m_options->GetUseViewerPreferencesForAllDocs(),
               m_options->GetViewerPreferencesPageLayout(), m_options->GetViewerPreferencesZoom()};
  }
  void TearDown() override { Set(m_saved); }
  struct Values {
    bool readApply, useDefault;
    QString layout, zoom;
    bool operator==(const Values& o) const {
      return readApply == o.readApply && useDefault == o.useDefault && layout == o.layout && zoom == o.zoom;
    }
  };
  void Set(const Values& v) {
    m_options->SetReadApplyDocViewerPreferences(v.readApply);
    m_options->SetUseViewerPreferencesForAllDocs(v.useDefault);
    m_options->SetViewerPreferencesPageLayout(v.layout);
    m_options->SetViewerPreferencesZoom(v.zoom);
  }
  Values Get() const {
    // The order must match the members of Values: the two flags share a type, as do the two texts,
    // so a swap would still compile.
    return {m_options->GetReadApplyDocViewerPreferences(), m_options->GetUseViewerPreferencesForAllDocs(),
            m_options->GetViewerPreferencesPageLayout(), m_options->GetViewerPreferencesZoom()};
  }
  Vyk::MainUIOptions* m_options = nullptr;
  Values m_saved;
};

TEST_F(OptionsDialogTest, DefaultsTypedTextsAndTheChoiceOfSource) {
  Set({false, true, "Automatic", "Automatic"});
  {
    Vyk::OptionsDialog dialog(nullptr);
    EXPECT_TRUE(dialog.GetUseDefaultButton()->isChecked());
    EXPECT_FALSE(dialog.GetReadApplyButton()->isChecked());
    EXPECT_TRUE(dialog.GetPageLayoutBox()->isEnabled());
    EXPECT_EQ(dialog.GetZoomBox()->currentText(), "Automatic");
    EXPECT_EQ(dialog.GetZoomBox()->count(), 15);
    // Key clicks insert at the cursor, so without the clear the typed text would be joined to
    // "Automatic".
    dialog.GetZoomBox()->lineEdit()->clear();
    QTest::keyClicks(dialog.GetZoomBox()->lineEdit(), "33%");
    dialog.GetPageLayoutBox()->setCurrentText("Sideways Spread");
    dialog.OnOKButtonClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Get(), (Values{false, true, "Sideways Spread", "33%"}));
  {
    // A text matching no entry is shown unchanged; the other source turns the boxes off.
    Vyk::OptionsDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetPageLayoutBox()->currentText(), "Sideways Spread");
    // Checking one button has to release the other and disable both boxes, yet their texts must
    // still survive the OK below.
    dialog.GetReadApplyButton()->setChecked(true);
    EXPECT_FALSE(dialog.GetUseDefaultButton()->isChecked());
    EXPECT_FALSE(dialog.GetPageLayoutBox()->isEnabled());
    EXPECT_FALSE(dialog.GetZoomBox()->isEnabled());
    dialog.OnOKButtonClicked();
  }
  EXPECT_EQ(Get(), (Values{true, false, "Sideways Spread", "33%"})) << "the texts stay as they were";
}

TEST_F(OptionsDialogTest, CancelEscapeAndClosingChangeNothing) {
  const Values start{true, false, "Two Page", "200%"};
  for (int way = 0; way < 3; ++way) {
    Set(start);
    Vyk::OptionsDialog dialog(nullptr);
    dialog.show();
    // Both edits differ from the start values (source flipped, "200%" to "5%"), so a stray write
    // by one of the three exits would show in the comparison.
    dialog.GetUseDefaultButton()->setChecked(true);
    dialog.GetZoomBox()->setCurrentText("5%");
    if (way == 0)
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (way == 1)
      dialog.close();
    else
      dialog.reject();
    EXPECT_EQ(Get(), start) << way;
  }
}

} // namespace
