/*
 * Checks the Vyk interface helpers with Google Test: scaling of sizes, theme colours and style
 * sheet text, the search for state and themed pictures, the loading of pixmaps and icons, the
 * bundled fonts and the opening of the support page. The scale factors, screen values, common unit
 * and URL handlers are process-wide, so a test that changes them puts them back for the tests
 * after it. The picture searches run both on files made in a temporary folder, where the test
 * decides what exists, and on the resources compiled into the program. Most tests walk a table of
 * cases, and the failure text names the case.
 */
#include "app/Common/UIHelpers.h"
#include "app/Common/UIHelpersDetail.h"
#include "app/Options/MainUIOptions.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Restores the process-wide scale and screen values after a test that
// measures screens of its own.
struct ScaleGuard {
  // The fields are read when the guard is constructed, so it has to be declared before the test
  // makes its first change.
  double ui = Vyk::GetUIScaleFactor();
  double content = Vyk::GetContentScaleFactor();
  double max = Vyk::GetMaxUIScaleFactor();
  double dpi = Vyk::GetScreenDpi();
  double ratio = Vyk::GetDevicePixelRatio();
  ~ScaleGuard() {
    // This call comes first because it can also rewrite the maximum and both factors; the setters
    // after it then have the last word. Put at the end, it could replace a restored factor with
    // one worked out from the dpi.
    Vyk::UIHelpersDetail::ComputeScreenMetrics(true, dpi, ratio, 0, 0);
    Vyk::UIHelpersDetail::SetMaxUIScaleFactor(max);
    Vyk::SetUIScaleFactor(ui);
    Vyk::SetContentScaleFactor(content);
  }
};

// Halves round away from zero: 0.5 gives 1, -0.5 gives -1 and 2.5 gives 3. At factor 1.25 a size
// of 10 becomes 12.5 and so 13, while the F variant keeps the 12.5.
TEST(UIScale, RoundingAndScaling) {
  ScaleGuard guard;
  Vyk::SetUIScaleFactor(1);
  EXPECT_EQ(Vyk::UIScaled(10), 10);
  EXPECT_EQ(Vyk::UIScaled(0.5), 1);
  EXPECT_EQ(Vyk::UIScaled(-0.5), -1);
  EXPECT_EQ(Vyk::UIScaled(2.5), 3);
  Vyk::SetUIScaleFactor(1.25);
  EXPECT_EQ(Vyk::UIScaled(10), 13);
  EXPECT_EQ(Vyk::UIScaled(300), 375);
  EXPECT_DOUBLE_EQ(Vyk::UIScaledF(10), 12.5);
}

TEST(UIScale, ScreenMetricsTable) {
  ScaleGuard guard;
  // The last four fields are the values expected after the measurement; the ones before them go
  // in. A stored factor of 0 leaves the choice to the dpi: 144 / 96 gives 1.5, while 120 dpi still
  // gives 1. A stored factor above the maximum is cut to it, as 3 becomes 1.8. Without a screen,
  // or with a dpi of 0 and a ratio of -1, the values are 96 and 1.
  struct Case {
    bool screen;
    double dpi, ratio;
    int w, h;
    double stored;
    // The expected maxima fit the smaller of width / 1024 and height / 600, never below 1. For
    // 1920x1080 that is 1080 / 600 = 1.8, for 2048x1536 it is 2048 / 1024 = 2, and 1280x500 is
    // held at 1. With 240 dpi the 2.5 from the dpi is then cut to that 2.
    double expectMax, expectFactor, expectDpi, expectRatio;
  } cases[] = {
      {true, 96, 1, 1920, 1080, 0, 1.8, 1, 96, 1},   {true, 144, 1, 1920, 1080, 0, 1.8, 1.5, 144, 1},
      {true, 120, 1, 1920, 1080, 0, 1.8, 1, 120, 1}, {true, 96, 1, 1280, 500, 2, 1, 1, 96, 1},
      {true, 96, 1, 1920, 1080, 3, 1.8, 1.8, 96, 1}, {true, 0, -1, 1920, 1080, 0, 1.8, 1, 96, 1},
      {false, 200, 2, 0, 0, 0, 1, 1, 96, 1},      {true, 96, 2, 3840, 2160, 0, 3.6, 1, 96, 2},
      {true, 240, 1, 2048, 1536, 0, 2, 2, 240, 1},   {true, 96, 1, 800, 600, 0, 1, 1, 96, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.w << "x" << c.h << ", stored " << c.stored);
    // A fresh measurement each time: the maximum is measured once per process otherwise.
    Vyk::UIHelpersDetail::SetMaxUIScaleFactor(0);
    // The stored factor is an input of the measurement as well as its result, so it must be set
    // again before each call; otherwise the factor of the previous case would be taken as the
    // stored one.
    Vyk::SetUIScaleFactor(c.stored);
    // Starting from 0 shows that the measurement itself brings the content factor to 1.
    Vyk::SetContentScaleFactor(0);
    Vyk::UIHelpersDetail::ComputeScreenMetrics(c.screen, c.dpi, c.ratio, c.w, c.h);
    // The maxima and factors come out of divisions, so they are compared with a tolerance; dpi and
    // ratio are expected exactly.
    EXPECT_NEAR(Vyk::GetMaxUIScaleFactor(), c.expectMax, 1e-9);
    EXPECT_NEAR(Vyk::GetUIScaleFactor(), c.expectFactor, 1e-9);
    EXPECT_EQ(Vyk::GetScreenDpi(), c.expectDpi);
    EXPECT_EQ(Vyk::GetDevicePixelRatio(), c.expectRatio);
    EXPECT_EQ(Vyk::GetContentScaleFactor(), 1);
  }
}

TEST(CommonUnits, TheUnitsAndTheirValues) {
  struct Case {
    Vyk::CommonUnit unit;
    int value;
  };
  // There is no guard object here, so the unit is put back by hand on the last line. The checks
  // between are EXPECT ones, which carry on after a failure and still reach it.
  const int before = Vyk::GetCommonUnit();
  for (const Case& c : {Case{Vyk::Inches, 1}, Case{Vyk::Cm, 2}, Case{Vyk::Mm, 3}, Case{Vyk::Points, 4}}) {
    // The numbers are pinned as well as the names, since the getter hands the unit out as a plain
    // number; reordering the enum would change what it means.
    EXPECT_EQ(int(c.unit), c.value);
    Vyk::SetCommonUnit(c.unit);
    EXPECT_EQ(Vyk::GetCommonUnit(), c.value);
  }
  // The setter keeps what it is given; the stored options are checked where
  // they are read.
  Vyk::SetCommonUnit(7);
  EXPECT_EQ(Vyk::GetCommonUnit(), 7);
  Vyk::SetCommonUnit(before);
}

TEST(Theme, ColoursAndStyleSheetValues) {
  EXPECT_EQ(Vyk::GetThemeColor(Vyk::Dark, 15), QColor(222, 222, 222));
  EXPECT_EQ(Vyk::GetThemeColor(Vyk::Light, 15), QColor(64, 64, 64));
  // An index outside the colour table, on either side, gives an invalid QColor instead of some
  // other entry.
  EXPECT_FALSE(Vyk::GetThemeColor(Vyk::Dark, 39).isValid());
  EXPECT_FALSE(Vyk::GetThemeColor(Vyk::Light, -1).isValid());
  for (Vyk::UITheme theme : {Vyk::Dark, Vyk::Light}) {
    // Some indexes share a colour in both themes: 33 and 35 repeat index 1, and 36 repeats index
    // 0. Changing one entry of such a pair alone breaks this.
    EXPECT_EQ(Vyk::GetThemeColor(theme, 33), Vyk::GetThemeColor(theme, 1));
    EXPECT_EQ(Vyk::GetThemeColor(theme, 35), Vyk::GetThemeColor(theme, 1));
    EXPECT_EQ(Vyk::GetThemeColor(theme, 36), Vyk::GetThemeColor(theme, 0));
  }
  EXPECT_EQ(Vyk::GetThemeColor(Vyk::Dark, 14).alpha(), 102);
  // An opaque colour is written as rgb(); only a translucent one gets rgba(), with the alpha as a
  // number up to 255 rather than a fraction.
  EXPECT_EQ(Vyk::ColorToStyleSheet(QColor(10, 20, 30)), "rgb(10, 20, 30)");
  EXPECT_EQ(Vyk::ColorToStyleSheet(QColor(10, 20, 30, 102)), "rgba(10, 20, 30, 102)");
  EXPECT_EQ(Vyk::PixelsStyleSheetValue(-3), "-3px");
  EXPECT_EQ(Vyk::MarginsStyleSheetValue(1, 2, 3, 4), "1px 2px 3px 4px");
}

TEST(ThemedImages, StateAndPartnerLookups) {
  QTemporaryDir dir;
  // The files stay empty, because the lookups go by name and never need the content. The ASSERT
  // inside returns from the lambda only, so after a failure the test itself goes on.
  auto touch = [&](const QString& name) {
    QFile f(dir.path() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  touch("Up-Normal.svg");
  touch("Up.svg");
  touch("Down-Hover.png");
  touch("Plain");
  const QString up = dir.path() + "/Up.svg";
  // Enabled has no picture name of its own here and takes the "-Normal" one. With the last
  // argument false the state is ignored and the plain name is the answer.
  EXPECT_EQ(Vyk::GetStateImagePath(up, Vyk::ImageState::Enabled, true), dir.path() + "/Up-Normal.svg");
  EXPECT_EQ(Vyk::GetStateImagePath(up, Vyk::ImageState::Enabled, false), up);
  // With no "Up-Pressed.svg" the search ends at the plain file, which exists.
  EXPECT_EQ(Vyk::GetStateImagePath(up, Vyk::ImageState::Pressed, true), up);
  // Focus and hover stand in for each other: "Down-Focus.png" is missing, so "Down-Hover.png" is
  // taken. Disabled has no such partner, and since "Down.png" is missing too the answer below is
  // empty.
  EXPECT_EQ(Vyk::GetStateImagePath(dir.path() + "/Down.png", Vyk::ImageState::Focus, true),
            dir.path() + "/Down-Hover.png");
  EXPECT_EQ(Vyk::GetStateImagePath(dir.path() + "/Down.png", Vyk::ImageState::Disabled, true), "");
  EXPECT_EQ(Vyk::GetStateImagePath(dir.path() + "/Plain", Vyk::ImageState::Hover, true), dir.path() + "/Plain");
  EXPECT_EQ(Vyk::GetStateImagePath("", Vyk::ImageState::Hover, true), "");
  EXPECT_EQ(Vyk::GetExistingImagePath(dir.path() + "/none.png"), "");
  // A path outside ":/Images/" has no themed folders, so only the state part of the search has an
  // effect.
  EXPECT_EQ(Vyk::GetThemedImagePath(Vyk::Light, Vyk::ImageState::Normal, up), dir.path() + "/Up-Normal.svg");
}

// A dot in a folder's name is no extension; a name that is only an extension
// takes the state before it.
TEST(ThemedImages, StateNamesFromDottedFoldersAndBareExtensions) {
  QTemporaryDir dir;
  // The folder has to exist before the files are made, since opening a QFile for writing does not
  // create missing folders.
  ASSERT_TRUE(QDir(dir.path()).mkdir("set.v2"));
  for (const QString name : {"set.v2/Plain-Hover", "set.v2/.svg", "set.v2/-Focus.svg", "set.v2/Arrow-Hover.svg"}) {
    QFile f(dir.path() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString folder = dir.path() + "/set.v2";
  // "Plain" gets an empty answer although "Plain-Hover" exists: a name without an extension gets
  // no state name. "/.svg" with Hover shows the order of the search, as the partner "-Focus.svg"
  // wins over the existing plain ".svg". "Arrow.svg" with Pressed finds neither a state file nor a
  // plain one.
  struct Case {
    QString path;
    Vyk::ImageState state;
    QString expected;
  } cases[] = {
      {folder + "/Plain", Vyk::ImageState::Hover, ""},
      {folder + "/.svg", Vyk::ImageState::Focus, folder + "/-Focus.svg"},
      {folder + "/.svg", Vyk::ImageState::Hover, folder + "/-Focus.svg"},
      {folder + "/Arrow.svg", Vyk::ImageState::Focus, folder + "/Arrow-Hover.svg"},
      {folder + "/Arrow.svg", Vyk::ImageState::Pressed, ""},
      {folder + "/Arrow.", Vyk::ImageState::Hover, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::GetStateImagePath(c.path, c.state, true), c.expected) << c.path.toStdString();
}

// The shipped artwork is resolved once per name; the answers asked again
// (also in the other order of themes and states) are the first ones.
TEST(ThemedImages, ShippedArtworkAnswersStayTheSame) {
  const QString down = ":/Images/ScrollBar/Down.svg";
  const Vyk::ImageState states[] = {Vyk::ImageState::None,     Vyk::ImageState::Normal, Vyk::ImageState::Hover,
                                    Vyk::ImageState::Pressed,  Vyk::ImageState::Enabled, Vyk::ImageState::Disabled};
  // Twelve answers in a fixed layout: 0 to 5 are the light theme and 6 to 11 the dark one, each in
  // the order of the states array. Index 7 is therefore dark and Normal; the checks below depend
  // on this.
  QStringList first;
  for (Vyk::UITheme theme : {Vyk::Light, Vyk::Dark})
    for (Vyk::ImageState state : states)
      first << Vyk::GetThemedImagePath(theme, state, down);
  EXPECT_EQ(first[0], "");
  EXPECT_EQ(first[1], ":/Images/L/ScrollBar/Down-Normal.svg");
  EXPECT_EQ(first[2], ":/Images/L/ScrollBar/Down-Hover.svg");
  EXPECT_EQ(first[4], ":/Images/L/ScrollBar/Down-Normal.svg");
  EXPECT_EQ(first[7], ":/Images/D/ScrollBar/Down-Normal.svg");
  // Asking backwards reverses both themes and states, so an answer remembered under too small a
  // key, such as the name without the theme, would show up as a difference.
  for (int i = 11; i >= 0; --i)
    EXPECT_EQ(Vyk::GetThemedImagePath(i < 6 ? Vyk::Light : Vyk::Dark, states[i % 6], down), first[i]) << i;
  // Every drawing ships with its bitmap too.
  EXPECT_EQ(Vyk::GetThemedImagePath(Vyk::Light, Vyk::ImageState::Normal, ":/Images/ScrollBar/Down.png"),
            ":/Images/L/ScrollBar/Down-Normal.png");
  EXPECT_EQ(Vyk::GetThemedImagePath(Vyk::Light, Vyk::ImageState::Normal, ":/Images/ScrollBar/None.svg"), "");
}

// The state pictures of two shipped bases: a plain folder's, whose focus
// state falls back on hover and whose missing disabled picture stays
// missing, and a themed folder's.
TEST(ThemedImages, ShippedCloseButtonStates) {
  const QString dialog = ":/Images/Dialog/CloseButton.svg";
  const QString tab = ":/Images/Widgets/MainTabBar/Tab/CloseButton.svg";
  // The dialog's pictures have no theme folder in their path, whichever theme is asked for, while
  // the one tab base leads to the D or the L folder.
  const struct {
    Vyk::UITheme theme;
    Vyk::ImageState state;
    QString base;
    QString expected;
  } cases[] = {
      {Vyk::Dark, Vyk::ImageState::Normal, dialog, ":/Images/Dialog/CloseButton-Normal.svg"},
      {Vyk::Light, Vyk::ImageState::Hover, dialog, ":/Images/Dialog/CloseButton-Hover.svg"},
      {Vyk::Light, Vyk::ImageState::Pressed, dialog, ":/Images/Dialog/CloseButton-Pressed.svg"},
      {Vyk::Light, Vyk::ImageState::Focus, dialog, ":/Images/Dialog/CloseButton-Hover.svg"},
      {Vyk::Light, Vyk::ImageState::Disabled, dialog, ""},
      {Vyk::Dark, Vyk::ImageState::Normal, tab, ":/Images/D/Widgets/MainTabBar/Tab/CloseButton-Normal.svg"},
      {Vyk::Light, Vyk::ImageState::Normal, tab, ":/Images/L/Widgets/MainTabBar/Tab/CloseButton-Normal.svg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::GetThemedImagePath(c.theme, c.state, c.base), c.expected)
        << c.base.toStdString() << " " << static_cast<int>(c.state);
}

// Only a name under ":/Images/" has themed folders: the same name written
// without the root's slash is looked up as given, and the search box's
// pictures ship themed only.
TEST(ThemedImages, OnlyRootedNamesFindThemedPictures) {
  const struct {
    Vyk::UITheme theme;
    Vyk::ImageState state;
    const char* path;
    const char* expected;
  } cases[] = {
      {Vyk::Dark, Vyk::ImageState::Normal, ":/Images/Widgets/SearchTextWidget/Next.svg",
       ":/Images/D/Widgets/SearchTextWidget/Next-Normal.svg"},
      {Vyk::Light, Vyk::ImageState::Hover, ":/Images/Widgets/SearchTextWidget/WholeWords.svg",
       ":/Images/L/Widgets/SearchTextWidget/WholeWords-Hover.svg"},
      {Vyk::Light, Vyk::ImageState::Pressed, ":/Images/Widgets/SearchTextWidget/CaseSensitive.png",
       ":/Images/L/Widgets/SearchTextWidget/CaseSensitive-Pressed.png"},
      {Vyk::Dark, Vyk::ImageState::Normal, ":/Images/Widgets/SearchTextWidget/None.svg", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::GetThemedImagePath(c.theme, c.state, c.path), c.expected) << c.path;
  // The slashed name is asked for again right before the one without a slash, so the two differ in
  // that character alone and a remembered answer for one must not serve the other.
  EXPECT_EQ(Vyk::GetThemedImagePath(Vyk::Dark, Vyk::ImageState::Normal, ":/Images/Widgets/SearchTextWidget/Next.svg"),
            ":/Images/D/Widgets/SearchTextWidget/Next-Normal.svg");
  EXPECT_EQ(Vyk::GetThemedImagePath(Vyk::Dark, Vyk::ImageState::Normal, ":Images/Widgets/SearchTextWidget/Next.svg"), "");
  EXPECT_EQ(Vyk::GetThemedImagePath(Vyk::Light, Vyk::ImageState::Hover, ":Images/Widgets/SearchTextWidget/WholeWords.svg"),
            "");
}

TEST(ThemedImages, SuffixAndSvgRendering) {
  ScaleGuard guard;
  Vyk::SetUIScaleFactor(1);
  // The suffix depends on the pixel ratio as well as on the factor, so both are fixed before the
  // first check.
  Vyk::UIHelpersDetail::ComputeScreenMetrics(true, 96, 1, 1920, 1080);
  EXPECT_EQ(Vyk::GetImageFileSuffix(), "png");
  Vyk::SetUIScaleFactor(1.5);
  EXPECT_EQ(Vyk::GetImageFileSuffix(), "svg");
  QTemporaryDir dir;
  QFile svg(dir.path() + "/Box.svg");
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' "
            "fill='#ff0000'/></svg>");
  // QFile buffers what is written; the close puts it on disk, where the renderer opens the file by
  // its name.
  svg.close();
  std::unique_ptr<QPixmap> pixmap = Vyk::RenderSvgPixmap(svg.fileName(), 20, 30);
  EXPECT_EQ(pixmap->size(), QSize(20, 30));
  EXPECT_EQ(pixmap->toImage().pixelColor(10, 15), QColor(255, 0, 0));
  // A missing drawing still gives a pixmap with transparent pixels, not a null pointer or a null
  // pixmap.
  std::unique_ptr<QPixmap> missing = Vyk::RenderSvgPixmap(dir.path() + "/none.svg", 4, 4);
  EXPECT_EQ(missing->toImage().pixelColor(1, 1).alpha(), 0);
  // LoadIcon takes the path without an extension and finds the ".svg" itself.
  std::unique_ptr<QIcon> icon = Vyk::LoadIcon(dir.path() + "/Box");
  EXPECT_EQ(icon->availableSizes().size(), 3);
  Vyk::DeleteIcon(std::move(icon));
}

} // namespace

namespace {

// Every name compiled in under the given folders, folders included.
QStringList WalkedResourceNames(const QStringList& tops) {
  // A separate list is needed: the loop runs over tops while walked grows, and appending to a list
  // being iterated would invalidate the iteration.
  QStringList walked = tops;
  for (const QString& top : tops) {
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      walked << it.next();
  }
  return walked;
}

// Every picture compiled in is found under its own name, themed ones too.
TEST(ShippedNames, EveryCompiledPictureIsFoundAsItself) {
  // The count keeps the test from passing with nothing checked, as it would if no resources were
  // linked in.
  int pictures = 0;
  for (const QString& name : WalkedResourceNames({":/Images"})) {
    if (QFileInfo(name).isDir())
      continue;
    ++pictures;
    EXPECT_EQ(Vyk::GetExistingImagePath(name), name);
  }
  EXPECT_GT(pictures, 0);
  EXPECT_FALSE(Vyk::GetExistingImagePath(":/Images/D/ScrollBar").isEmpty()) << "a folder exists as well";
}

// Whether a name under ":/" exists is what Qt's resource tree says, for the
// names as the tree writes them and for every other way of writing one.
TEST(ShippedNames, ExistenceAsTheResourceTreeSays) {
  const QStringList walked = WalkedResourceNames({":/Images", ":/Docs"});
  QStringList names = walked;
  // Double slashes, dots, wrong case, near-miss extensions, folders and non-ASCII letters. Which
  // of them exist is not written down here; QFileInfo decides that in the loop below.
  const QStringList odd = {":/Images/",
                           ":/Images//L",
                           ":/Images/./L",
                           ":/Images/L/../D",
                           ":/Images/L/.",
                           ":/images",
                           ":/Images/l",
                           ":/Images/ScrollBar/Down.svgz",
                           ":/Images/ScrollBar/Down",
                           ":/Images/ScrollBar/Down.svg/",
                           ":/Images/Scroll Bar/Down.svg",
                           QString::fromUtf8(":/Images/Größe.svg"),
                           ":/",
                           ":/Docs",
                           ":/Docs/EULA.html",
                           ":/Docs/EULA.htm",
                           ":/qt-project.org",
                           ":/qt-project.org/qmessagebox/images/qtlogo-64.png",
                           ":/Nothing/Here.svg"};
  names << odd;
  // Each drawing adds two more names, most of them likely near misses: ".../Down-Normal.svg" gives
  // ".../Down-Normal-Hover.svg" and ".../Down-Normal.svg.png". The 4 is the length of ".svg".
  for (const QString& listed : walked)
    if (listed.endsWith(".svg"))
      names << listed.left(listed.size() - 4) + "-Hover.svg" << listed + ".png";
  for (const QString& name : names) {
    const QString expected = QFileInfo::exists(name) ? name : QString();
    // State None with false leaves just the plain existence check. A name that exists comes back
    // exactly as it was written, not in a tidied form.
    EXPECT_EQ(Vyk::GetStateImagePath(name, Vyk::ImageState::None, false), expected) << name.toStdString();
  }
}

} // namespace

namespace {

// The interface fonts come with the artwork, under :/Fonts, each a face of
// the family the style sheets name.
TEST(InterfaceFonts, TheBundleHoldsTheInterfaceFacesUnderTheirNames) {
  const struct {
    const char* path;
    const char* family;
  } cases[] = {{":/Fonts/OpenSans-Regular.ttf", "Open Sans"},
               {":/Fonts/OpenSans-Bold.ttf", "Open Sans"},
               {":/Fonts/RobotoCondensed-Regular.ttf", "Roboto Condensed"},
               {":/Fonts/DancingScript-Regular.ttf", "Dancing Script"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(QFileInfo::exists(c.path));
    const int id = QFontDatabase::addApplicationFont(c.path);
    // Qt returns -1 for a font it cannot load; the family query below needs a valid id.
    ASSERT_GE(id, 0);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(c.family))
        << QFontDatabase::applicationFontFamilies(id).join(", ").toStdString();
    // Application fonts are registered for the whole process, so each is taken out again before
    // the next case.
    QFontDatabase::removeApplicationFont(id);
  }
}

} // namespace

// A drawing is rendered at the asked size; a bitmap (every drawing ships one,
// at the drawing's own size) is loaded as it is, whatever size is asked.
TEST(ThemedImages, LoadPixmapRendersDrawingsAndKeepsBitmapsAsTheyAre) {
  // The sizes below are written for a ratio of 1. No guard sets it here, so this relies on earlier
  // tests having restored the screen values.
  ASSERT_EQ(Vyk::GetDevicePixelRatio(), 1.0);
  const QString drawing = ":/Images/D/ScrollBar/Up-Normal.svg";
  const QString bitmap = ":/Images/D/ScrollBar/Up-Normal.png";
  ASSERT_TRUE(QFile::exists(drawing));
  ASSERT_TRUE(QFile::exists(bitmap));
  const std::unique_ptr<QPixmap> drawn = Vyk::LoadPixmap(drawing, 40, 30);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->size(), QSize(40, 30));
  const std::unique_ptr<QPixmap> loaded = Vyk::LoadPixmap(bitmap, 40, 30);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->size(), QPixmap(bitmap).size());
  // If the bitmap happened to be 40x30 itself, the check above could not tell loading from
  // scaling.
  EXPECT_NE(loaded->size(), QSize(40, 30));
  // A missing bitmap gives a pointer that is set but holds a null pixmap, unlike a missing
  // drawing.
  EXPECT_TRUE(Vyk::LoadPixmap(":/Images/D/ScrollBar/None.png", 40, 30)->isNull());
}

namespace {

// Bitmaps are drawn for scale 1 on a plain screen only: a larger interface or
// a denser screen takes the drawings.
TEST(ThemedImages, SuffixFollowsScaleAndScreenDensity) {
  ScaleGuard guard;
  const struct {
    double ui, ratio;
    // A ratio above 1 is enough for drawings even when the interface is scaled down, as with 0.75
    // at ratio 2. NaN fails every ordered comparison and is expected to end at the drawings too.
    const char* expected;
  } cases[] = {{1, 1, "png"}, {1.5, 1, "svg"}, {1, 2, "svg"}, {1, 1.25, "svg"}, {0.75, 2, "svg"}, {NAN, 1, "svg"}};
  for (const auto& c : cases) {
    // The measurement can change the factor, so the factor under test is set after it.
    Vyk::UIHelpersDetail::ComputeScreenMetrics(true, 96, c.ratio, 1920, 1080);
    Vyk::SetUIScaleFactor(c.ui);
    EXPECT_EQ(Vyk::GetImageFileSuffix(), c.expected) << c.ui << " at ratio " << c.ratio;
  }
}

// An icon's bitmap stands in only at the one size whose device pixels it
// fills exactly; every other size is drawn. Bitmap blue, drawing red.
TEST(ThemedImages, IconTakesItsBitmapOnlyWhereTheSizeMatches) {
  ScaleGuard guard;
  QTemporaryDir dir;
  QFile svg(dir.path() + "/Box.svg");
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' "
            "fill='#ff0000'/></svg>");
  svg.close();
  // The expected sizes are 16, 24 and 48 times the ratio, in device pixels: at 1.5 they are 24, 36
  // and 72, so a 36-pixel bitmap fills the middle entry. At ratio 2 a 16-pixel bitmap matches none
  // of 32, 48 and 96, and every entry is drawn.
  const struct {
    double ratio;
    int png;
    QList<int> sizes;
    int fromPng;  // the entry taken from the bitmap, 0 for none
  } cases[] = {
      {1, 16, {16, 24, 48}, 16},  {2, 32, {32, 48, 96}, 32}, {1, 32, {16, 24, 48}, 0},
      {1.5, 36, {24, 36, 72}, 36}, {1.25, 20, {20, 30, 60}, 20}, {2, 16, {32, 48, 96}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.png << "-pixel bitmap at ratio " << c.ratio);
    QPixmap bitmap(c.png, c.png);
    bitmap.fill(QColor(0, 0, 255));
    // Each case overwrites the same Box.png, while the drawing beside it stays.
    ASSERT_TRUE(bitmap.save(dir.path() + "/Box.png"));
    Vyk::UIHelpersDetail::ComputeScreenMetrics(true, 96, c.ratio, 1920, 1080);
    ASSERT_EQ(Vyk::GetDevicePixelRatio(), c.ratio);
    std::unique_ptr<QIcon> icon = Vyk::LoadIcon(dir.path() + "/Box");
    QList<int> sizes;
    for (const QSize& size : icon->availableSizes(QIcon::Normal, QIcon::Off)) {
      EXPECT_EQ(size.width(), size.height());
      sizes << size.width();
      const QColor centre = icon->pixmap(size, QIcon::Normal, QIcon::Off).toImage().pixelColor(size.width() / 2,
                                                                                               size.height() / 2);
      // The colour at the centre tells which file the entry came from. A fromPng of 0 equals no
      // width, so such a case expects red throughout.
      EXPECT_EQ(centre, size.width() == c.fromPng ? QColor(0, 0, 255) : QColor(255, 0, 0)) << size.width();
    }
    EXPECT_EQ(sizes, c.sizes);
    Vyk::DeleteIcon(std::move(icon));
  }
}

// Stands in for the desktop's browser: the address is only recorded.
class BrowserStandIn {
public:
  // Qt calls the slot by its name with the address, so the string must match a slot of
  // QTextBrowser. The handler is registered for the whole process and for https alone.
  BrowserStandIn() { QDesktopServices::setUrlHandler("https", &m_browser, "setSource"); }
  // The handler is removed before m_browser is destroyed, as members go after the destructor body;
  // Qt would otherwise keep a receiver that no longer exists.
  ~BrowserStandIn() { QDesktopServices::unsetUrlHandler("https"); }
  QUrl Opened() const { return m_browser.source(); }

private:
  QTextBrowser m_browser;
};

// The support page opens as it is for no anchor, and with "#" and the anchor
// (taken as UTF-8) after it otherwise.
TEST(SupportPage, TheAnchorFollowsTheAddress) {
  const QString page = Vyk::MainUIOptions::Instance()->GetSupportPage().toString();
  ASSERT_TRUE(page.startsWith("https://"));
  // Null and empty anchors both give the bare page, without a trailing "#". In the last case the
  // literal is split before the "e", because "e" is a hex digit and would otherwise be read as
  // part of the \x9f escape.
  const struct {
    const char* anchor;
    QString expected;
  } cases[] = {{"", page},
               {nullptr, page},
               {"printing", page + "#printing"},
               {"forms-and-fields", page + "#forms-and-fields"},
               {"gr\xc3\xb6\xc3\x9f" "e", page + QString::fromUtf8("#gr\xc3\xb6\xc3\x9f" "e")}};
  for (const auto& c : cases) {
    BrowserStandIn browser;
    Vyk::OpenSupportPage(c.anchor);
    EXPECT_EQ(browser.Opened(), QUrl(c.expected, QUrl::TolerantMode)) << (c.anchor ? c.anchor : "(null)");
    // Comparing the decoded fragments checks the anchor's letters themselves, however the address
    // percent-encodes them.
    EXPECT_EQ(browser.Opened().fragment(QUrl::FullyDecoded), QUrl(c.expected).fragment(QUrl::FullyDecoded));
  }
}

} // namespace
