// The promotion notice's button: lines in their styles (unknown style names
// are the small plain one), empty lines left out, and a click that opens the
// notice's address and dismisses it unless the notice asks to stay.
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/Widgets/MainToolBarPNButton.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;
using PNButton = MainToolBar::PNButton;

class PNButtons : public ::testing::Test {
protected:
  void SetUp() override {
    m_scale = GetUIScaleFactor();
    SetUIScaleFactor(1);
    m_ignored = MainUIOptions::Instance()->GetPNIDToIgnore();
  }
  void TearDown() override {
    MainUIOptions::Instance()->SetPNIDToIgnore(m_ignored);
    SetUIScaleFactor(m_scale);
  }
  double m_scale = 1;
  QString m_ignored;
};

TEST_F(PNButtons, StyleNamesGiveTheirCodesAndLooks) {
  const struct {
    const char* name;
    PNButton::PNLineStyle code;
    const char* sheet;
  } cases[] = {
      {"StyleNormalSmall", PNButton::StyleNormalSmall, "QLabel{font-family: \"Open Sans\";font-size: 10px;color: white;}"},
      {"StyleNormalBig", PNButton::StyleNormalBig,
       "QLabel{font-family: \"Open Sans\";font-size: 12px;font-weight: bold;color: white;}"},
      {"StyleFocusedSmall", PNButton::StyleFocusedSmall,
       "QLabel{font-family: \"Open Sans\";font-size: 10px;color: rgb(247, 105, 0);}"},
      {"StyleFocusedBig", PNButton::StyleFocusedBig,
       "QLabel{font-family: \"Open Sans\";font-size: 12px;font-weight: bold;color: rgb(247, 105, 0);}"},
      {"stylefocusedbig", PNButton::StyleNormalSmall, "QLabel{font-family: \"Open Sans\";font-size: 10px;color: white;}"},
      {"", PNButton::StyleNormalSmall, "QLabel{font-family: \"Open Sans\";font-size: 10px;color: white;}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PNButton::GetPNLineStyle(c.name), c.code) << c.name;
    QLabel label;
    PNButton::ApplyPNLineStyle(&label, PNButton::GetPNLineStyle(c.name));
    EXPECT_EQ(label.styleSheet(), c.sheet) << c.name;
  }
  PNButton::ApplyPNLineStyle(nullptr, PNButton::StyleFocusedBig);
}

TEST_F(PNButtons, EmptyLinesAreLeftOutAndTheRestKeepTheirOrder) {
  PNButton button("StyleFocusedBig", "Get <b>more</b>", "StyleNormalSmall", "", "Bogus", "now", "", "7", "", nullptr);
  EXPECT_EQ(button.size(), QSize(93, 53));
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(button.styleSheet().startsWith("QPushButton{background-color: rgb(17, 90, 167);"));
  const QList<QLabel*> lines = button.GetLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0]->text(), "Get <b>more</b>");
  EXPECT_EQ(lines[0]->textFormat(), Qt::PlainText) << "a notice's words are not markup";
  EXPECT_TRUE(lines[0]->styleSheet().contains("font-weight: bold;color: rgb(247, 105, 0)"));
  EXPECT_EQ(lines[1]->text(), "now");
  EXPECT_TRUE(lines[1]->styleSheet().contains("font-size: 10px;color: white"));
  for (QLabel* line : lines)
    EXPECT_TRUE(line->alignment() & Qt::AlignHCenter);
}

TEST_F(PNButtons, AClickOpensTheAddressAndDismissesTheNoticeUnlessItStays) {
  const struct {
    const char* url;
    const char* id;
    const char* hide;
    bool opened;
    bool hidden;
    const char* ignored;
  } cases[] = {
      {"https://notice.example/offer", "42", "", true, true, "42"},
      {"https://notice.example/offer", "43", "false", true, false, "before"},
      {"https://notice.example/offer", "44", "False", true, true, "44"},  // only "false" itself keeps it
      {"", "", "true", false, true, "before"},                          // no ID: hidden, nothing stored
  };
  for (const auto& c : cases) {
    MainUIOptions::Instance()->SetPNIDToIgnore("before");
    // The desktop's handler is replaced: the address is only recorded.
    QTextBrowser opened;
    QDesktopServices::setUrlHandler("https", &opened, "setSource");
    PNButton button("", "Line", "", "", "", "", c.url, c.id, c.hide, nullptr);
    button.show();
    button.click();
    EXPECT_EQ(!opened.source().isEmpty(), c.opened) << c.id << c.hide;
    if (c.opened) {
      EXPECT_EQ(opened.source(), QUrl(c.url));
    }
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(button.isHidden(), c.hidden) << c.id << c.hide;
    EXPECT_EQ(MainUIOptions::Instance()->GetPNIDToIgnore(), c.ignored) << c.id << c.hide;
  }
}

} // namespace
