// The features panel: cells from downloaded content per theme, hostile
// content refused, and "Learn more" only to https on the content server.
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/SidePanels/ProCellWidget.h"
#include "app/SidePanels/ProCellWidgetDescriptionLabel.h"
#include "app/SidePanels/ProCellWidgetPushButton.h"
#include "app/SidePanels/ProCellWidgetTitleLabel.h"
#include "app/SidePanels/ProFeaturesDescriptionPanelHorizontalSeparator.h"
#include "app/Widgets/ImageButton.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Puts bytes into a file under the test's temporary folder, making the folders in between, and
// gives its path. The file is closed when the function returns, so a panel given the path reads
// all of it. An older file of that name is replaced.
QString Write(const QString& name, const QByteArray& bytes) {
  const QString path = AppTest::TempPath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// Gives the titles in the order of the panel's cells, so comparing the list checks order and
// number as well as words.
QStringList Titles(const Vyk::ProFeaturesDescriptionPanel& panel) {
  QStringList titles;
  for (Vyk::ProFeaturesDescriptionPanel::ProCellWidget* cell : panel.GetCells())
    titles << cell->GetTitle();
  return titles;
}

TEST(ProFeaturesDescriptionPanel, CellsFollowTheContentOfTheCurrentTheme) {
  // Made first, because QImage::save does not create folders.
  QDir().mkpath(AppTest::TempPath("features"));
  ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(AppTest::TempPath("features/pic.png")));
  Write("features/secret.png", "not a picture");
  // The banners differ in one point each. One is complete; Two has no url element and gets no
  // cell; Three has an escaped tag in its title, which must come out as plain characters; Four has
  // a url element that is there but empty, which is enough for a cell.
  const QString content = Write("features/content.xml", R"(<content>
  <banner><title>One</title><description>First</description><img>pic.png</img><url>https://example.org/1</url></banner>
  <banner><title>Two</title><description>no url</description><img>pic.png</img></banner>
  <banner><title>&lt;b&gt;Three</title><description>x</description><img>../features/pic.png</img><url>u</url></banner>
  <banner><title>Four</title><description>y</description><img>file:///etc/passwd</img><url></url></banner>
</content>)");
  Vyk::ProFeaturesDescriptionPanel panel;
  EXPECT_EQ(panel.GetTitle(), "Pro Features");
  EXPECT_TRUE(panel.GetCells().isEmpty());
  panel.ApplyUITheme(Vyk::Light);
  // The theme is the current one but the resource name is not "sidePanel", so the content is not
  // taken.
  panel.OnResDownloaderResourcesUpdated(Vyk::Light, "other", content);
  EXPECT_TRUE(panel.GetCells().isEmpty());
  // Content for the theme that is not shown is kept, not displayed: the cells appear only when the
  // panel changes to Dark below, without a second delivery.
  panel.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", content);
  EXPECT_TRUE(panel.GetCells().isEmpty());
  panel.ApplyUITheme(Vyk::Dark);
  ASSERT_EQ(Titles(panel), QStringList({"One", "<b>Three", "Four"}));
  EXPECT_TRUE(panel.GetCells()[0]->HasImage());
  // Pictures named by a path are not looked for.
  EXPECT_FALSE(panel.GetCells()[1]->HasImage());
  EXPECT_FALSE(panel.GetCells()[2]->HasImage());

  // A broken file empties its theme; a file with entities is refused.
  panel.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", Write("features/bad.xml", "<content><banner>"));
  EXPECT_TRUE(panel.GetCells().isEmpty());
  // The good content is put back between the bad files, so the empty panel after the next one is
  // that file's doing and not left over from the broken one.
  panel.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", content);
  EXPECT_EQ(panel.GetCells().size(), 3);
  panel.OnResDownloaderResourcesUpdated(
      Vyk::Dark, "sidePanel",
      Write("features/entity.xml",
            R"(<!DOCTYPE c [<!ENTITY x SYSTEM "file:///etc/passwd">]><c><banner><title>&x;</title>
<description>d</description><img>i</img><url>u</url></banner></c>)"));
  EXPECT_TRUE(panel.GetCells().isEmpty());
  // 2 << 20 is 2,097,152 bytes, all of them blanks and so without a single banner.
  panel.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", Write("features/huge.xml", QByteArray(2 << 20, ' ')));
  EXPECT_TRUE(panel.GetCells().isEmpty());
  panel.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", AppTest::TempPath("features/missing.xml"));
  EXPECT_TRUE(panel.GetCells().isEmpty());
}

TEST(ProFeaturesDescriptionPanel, ANewPanelShowsTheCachedContentWithoutAContentServer) {
  // The cache lies in the user's folder and not in the temporary one, because a new panel looks
  // there by itself. The test fills it before the panel exists and clears it at the end.
  const QString cache = Vyk::GetUserDirPath(true) + "WebContent/";
  QDir().mkpath(cache + "d/sidePanel");
  ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(cache + "d/sidePanel/pic.png"));
  {
    // The block closes the file, so its content is on disk before the panel is made.
    QFile file(cache + "d/sidePanel/content.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<content><banner><title>Cached</title><description>d</description><img>pic.png</img>"
               "<url>https://example.org/</url></banner></content>");
  }
  {
    // No content is handed to this panel by the test. The cell has to come from the cached files,
    // and only after some events have been processed, hence the polling.
    Vyk::ProFeaturesDescriptionPanel panel;
    panel.ApplyUITheme(Vyk::Dark);
    // Offered once the download has failed.
    EXPECT_TRUE(AppTest::PollEvents([&panel]() { return Titles(panel) == QStringList({"Cached"}); }));
    // The light copy is the shipped one, which shows nothing.
    panel.ApplyUITheme(Vyk::Light);
    EXPECT_TRUE(panel.GetCells().isEmpty());
  }
  // Runs after the panel's block has ended. Left in place, the cached cell could turn up in the
  // panels of other tests that expect to start empty.
  QDir(cache).removeRecursively();
}

// The cell's picture is an image button given what the size-checked reader
// made of the file; the button never opens the outside path itself.
TEST(ProFeaturesDescriptionPanel, ACellsPictureIsAnImageButtonFedByTheCheckedReader) {
  // The scale factor is shared by the whole program. It is set to 1 so that the sizes below are
  // plain pixels, and put back at the end.
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  QDir().mkpath(AppTest::TempPath("featurepics"));
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(AppTest::TempPath("featurepics/red.png")));
  QImage wide(400, 100, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(AppTest::TempPath("featurepics/wide.png")));
  // Only 10,000 pixels in all, but 5000 along one side: the picture must be refused for its
  // length, although its area is small.
  QImage huge(5000, 2, QImage::Format_RGB32);
  huge.fill(Qt::green);
  ASSERT_TRUE(huge.save(AppTest::TempPath("featurepics/huge.png")));
  // A small picture keeps its size and is not enlarged. The wide one is scaled by 64 / 400 = 0.16
  // to 64 x 16, keeping its proportions. A refused file and a missing one both leave the cell
  // without a picture.
  const struct {
    const char* file;
    QSize kept; // empty: no picture
  } cases[] = {{"red.png", QSize(8, 8)}, {"wide.png", QSize(64, 16)}, {"huge.png", QSize()}, {"none.png", QSize()}};
  for (const auto& c : cases) {
    Vyk::ProFeaturesDescriptionPanel::ProCellWidget cell("t", "d", AppTest::TempPath(QString("featurepics/") + c.file),
                                                         QString(), nullptr);
    Vyk::ImageButton* button = cell.GetImageButton();
    // The button is there even when no picture could be read, with the same 32 x 32 size; only its
    // content differs.
    ASSERT_TRUE(button) << c.file;
    EXPECT_EQ(cell.findChild<Vyk::ImageButton*>(), button) << c.file;
    EXPECT_EQ(button->size(), QSize(32, 32)) << c.file;
    // The button's own image name stays empty, which shows that the picture was handed over
    // ready-made and not as a path to load.
    EXPECT_TRUE(button->GetImage().isEmpty()) << c.file;
    EXPECT_EQ(cell.HasImage(), !c.kept.isEmpty()) << c.file;
    // An empty picture reports 0 x 0, while a default QSize is -1 x -1, so the expected value has
    // to be converted before comparing.
    EXPECT_EQ(button->GetPicture().size(), c.kept.isEmpty() ? QSize(0, 0) : c.kept) << c.file;
  }
  // The button shows the picture it was fed, within its square.
  Vyk::ProFeaturesDescriptionPanel::ProCellWidget cell("t", "d", AppTest::TempPath("featurepics/red.png"), QString(),
                                                       nullptr);
  const QImage shown = cell.GetImageButton()->grab().toImage();
  // The middle of the 32 x 32 button. An 8 x 8 picture centred there covers 12 to 19 both ways, so
  // the point lies on it even if the picture is drawn at its own size.
  EXPECT_EQ(shown.pixelColor(16, 16), QColor(Qt::red));
  Vyk::SetUIScaleFactor(scale);
}

// A cell's title, description and closing line take their colours from the
// theme and change with it; the content's words stay plain text.
TEST(ProFeaturesDescriptionPanel, ACellsLabelsAndLineFollowTheTheme) {
  // The title holds tag characters on purpose: with the plain text format they are shown as
  // written and not taken as bold.
  Vyk::ProFeaturesDescriptionPanel::ProCellWidget cell("<b>Title</b>", "Words", QString(), QString(), nullptr);
  auto* title = cell.findChild<Vyk::ProFeaturesDescriptionPanel::ProCellWidget::TitleLabel*>();
  auto* description = cell.findChild<Vyk::ProFeaturesDescriptionPanel::ProCellWidget::DescriptionLabel*>();
  auto* line = cell.findChild<Vyk::ProFeaturesDescriptionPanel::HorizontalSeparator*>();
  ASSERT_TRUE(title && description && line);
  EXPECT_EQ(cell.GetTitle(), "<b>Title</b>");
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  EXPECT_EQ(description->textFormat(), Qt::PlainText);
  EXPECT_EQ(line->height(), 1);
  // Only the title and the line differ between the themes. The description is the same grey, 128,
  // in both, so it has no column here.
  const struct {
    Vyk::UITheme theme;
    QString titleColor;
    QColor lineColor;
  } cases[] = {{Vyk::Dark, "rgb(255, 255, 255)", QColor(44, 44, 44)},
               {Vyk::Light, "rgb(66, 66, 66)", QColor(192, 192, 192)}};
  // The button's look is its own and the same in either theme.
  Vyk::ProFeaturesDescriptionPanel::ProCellWidget::ProCellWidgetPushButton* button = cell.GetLearnMoreButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(cell.findChild<Vyk::ProFeaturesDescriptionPanel::ProCellWidget::ProCellWidgetPushButton*>(), button);
  EXPECT_EQ(button->text(), "Learn more");
  // Kept from before any theme is set, to be compared after each change.
  const QString buttonStyle = button->styleSheet();
  // The rules are compared as exact text, including the tab after the brace, so reformatting the
  // style sheet breaks this check even if the look stays the same.
  for (const char* rule :
       {"color: white", "background-color: rgb(17, 90, 168)", "QPushButton:hover{\tbackground-color: rgb(13, 68, 128)",
        "QPushButton:pressed{\tbackground-color: rgb(9, 45, 84)", "border: 0px solid transparent"})
    EXPECT_TRUE(buttonStyle.contains(rule)) << rule;
  for (const auto& c : cases) {
    // The theme is given to each part directly; the cell is not asked to pass it on.
    title->SetUITheme(c.theme);
    description->SetUITheme(c.theme);
    line->SetUITheme(c.theme);
    EXPECT_TRUE(title->styleSheet().contains("color: " + c.titleColor)) << title->styleSheet().toStdString();
    EXPECT_TRUE(title->styleSheet().contains("font-weight: bold"));
    EXPECT_TRUE(description->styleSheet().contains("color: rgb(128, 128, 128)"))
        << description->styleSheet().toStdString();
    EXPECT_TRUE(description->styleSheet().contains("font-weight: normal"));
    EXPECT_TRUE(title->styleSheet().contains("QLabel:disabled")) << "disabled looks the same";
    EXPECT_EQ(button->styleSheet(), buttonStyle);
    // The line gets a known width so that (20, 0) lies in its middle. Row 0 is the only row, as
    // the line is one pixel high.
    line->resize(40, 1);
    const QImage picture = line->grab().toImage();
    EXPECT_EQ(picture.pixelColor(20, 0), c.lineColor) << c.theme;
  }
}

TEST(ProFeaturesDescriptionPanel, LearnMoreOpensOnlyHttpsOnTheContentServer) {
  const QUrl server("https://content.example.com");
  // Scheme and host are compared without regard to case, and path and query are free. Plain http,
  // another host, a user name before the host, other schemes and an empty address are refused. The
  // last row begins with the server's name but is a different host, so the whole host has to
  // match, not its beginning.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://content.example.com/a", true},
      {"HTTPS://CONTENT.example.com/b?c=d", true},
      {"http://content.example.com/a", false},
      {"https://evil.example.com/a", false},
      {"https://user@content.example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://content.example.com.evil.org/", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::ProFeaturesDescriptionPanel::ProCellWidget::IsAllowedUrl(c.first, server), c.second) << c.first;
  // Without a configured server nothing is opened.
  EXPECT_FALSE(Vyk::ProFeaturesDescriptionPanel::ProCellWidget::IsAllowedUrl("https://content.example.com/a", QUrl()));
  QStringList opened;
  // The opener is shared by all cells. This one writes addresses down instead of starting a
  // browser, and it must be taken away before the test ends because it refers to the local list.
  Vyk::ProFeaturesDescriptionPanel::ProCellWidget::SetOpener([&](const QString& url) {
    opened << url;
    return true;
  });
  // The click reads the configured server: none here, whatever a test run
  // before left.
  const QUrl configured = Vyk::MainUIOptions::Instance()->GetContentServer();
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl());
  // This address would pass against a server of the same host, as the first row above shows, so it
  // is the unset server alone that must keep the click from opening it.
  Vyk::ProFeaturesDescriptionPanel::ProCellWidget cell("t", "d", QString(), "https://content.example.com/a", nullptr);
  cell.GetLearnMoreButton()->click();
  Vyk::ProFeaturesDescriptionPanel::ProCellWidget::SetOpener(nullptr);
  Vyk::MainUIOptions::Instance()->SetContentServer(configured);
  EXPECT_TRUE(opened.isEmpty());
}

} // namespace
