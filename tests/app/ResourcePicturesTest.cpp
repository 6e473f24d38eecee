// The pictures the interface names are in the resources: every image of the
// kit's style sheets (in both themes, at scale 1 where bitmaps are asked for
// and at 1.5 where drawings are), every resource path written in the
// application's sources, and the indicators and arrows as they are drawn.
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/CopyOCRDocDialog.h"
#include "app/Dialogs/Dialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Dialogs/OptionsDialog.h"
#include "app/Dialogs/SearchTextDialog.h"
#include "app/Main/MainWindow.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Widgets/CheckBox.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/DoubleSpinBox.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/RadioButton.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/Slider.h"
#include "app/Widgets/SpinBox.h"
#include "app/Widgets/StartPageWidget.h"
#include "app/Widgets/TableWidget.h"
#include "app/Widgets/TreeWidget.h"
#include "app/Widgets/ZoomComboBox.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class ResourcePictures : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    SetUIScaleFactor(1);
    CommonUIOptions::Instance().SetUITheme(Dark);
  }
  void TearDown() override {
    SetUIScaleFactor(m_ui);
    CommonUIOptions::Instance().SetUITheme(Dark);
    ActionManager::DestroyInstance();
  }
  double m_ui = 1;
};

// The image paths of a style sheet's url() values.
QStringList UrlsOf(const QString& sheet) {
  QStringList urls;
  static const QRegularExpression url(R"(url\(\s*([^)\s]+)\s*\))");
  for (auto it = url.globalMatch(sheet); it.hasNext();)
    urls << it.next().captured(1);
  return urls;
}

// The style sheets of a widget and everything inside it.
QStringList SheetsOf(QWidget* root) {
  QStringList sheets{root->styleSheet()};
  for (QWidget* child : root->findChildren<QWidget*>())
    sheets << child->styleSheet();
  return sheets;
}

TEST_F(ResourcePictures, EveryImageTheKitsStyleSheetsNameIsAPictureInBothThemesAndScales) {
  // Each kit widget that draws pictures through its style sheet, with the
  // number of its image rules: a rule is left out when its picture is
  // missing, so a short count is a missing picture.
  struct Kit {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    int images;
  };
  const Kit kits[] = {
      {"vertical scroll bar", [](QWidget* p) { return new ScrollBar(Qt::Vertical, p); }, 8},
      {"horizontal scroll bar", [](QWidget* p) { return new ScrollBar(Qt::Horizontal, p); }, 8},
      {"check box", [](QWidget* p) { return new CheckBox("A check box", p); }, 8},
      {"radio button", [](QWidget* p) { return new RadioButton("A radio button", p); }, 8},
      {"combo box", [](QWidget* p) { return new ComboBox(p); }, 5},
      {"spin box", [](QWidget* p) { return new SpinBox(p); }, 8},
      {"double spin box", [](QWidget* p) { return new DoubleSpinBox(p); }, 8},
      {"slider", [](QWidget* p) { return new Slider(p); }, 10},
  };
  int checked = 0;
  for (double scale : {1.0, 1.5})
    for (UITheme theme : {Dark, Light}) {
      SetUIScaleFactor(scale);
      CommonUIOptions::Instance().SetUITheme(theme);
      const QString where = QString(" (theme %1, scale %2)").arg(int(theme)).arg(scale);
      QStringList sheets;
      for (const Kit& kit : kits) {
        QWidget holder;
        QWidget* widget = kit.make(&holder);
        EXPECT_EQ(UrlsOf(widget->styleSheet()).size(), kit.images) << kit.name << where.toStdString();
        sheets << SheetsOf(&holder);
      }
      // The window, its chrome and the dialogs as the application builds them.
      {
        MainWindow window(nullptr);
        sheets << SheetsOf(&window);
        ActionManager::DestroyInstance();
      }
      OptionsDialog options(nullptr);
      sheets << SheetsOf(&options);
      SearchTextDialog search({"earlier"}, true, false, nullptr);
      sheets << SheetsOf(&search);
      StartPageWidget start(nullptr);
      sheets << SheetsOf(&start);
      TableWidget table(nullptr);
      sheets << SheetsOf(&table);
      TreeWidget tree(nullptr);
      sheets << SheetsOf(&tree);
      for (const QString& sheet : sheets)
        for (const QString& path : UrlsOf(sheet)) {
          ++checked;
          EXPECT_TRUE(path.startsWith(":/")) << path.toStdString() << where.toStdString();
          EXPECT_TRUE(QFile::exists(path)) << path.toStdString() << where.toStdString();
          EXPECT_FALSE(QImage(path).isNull()) << path.toStdString() << where.toStdString();
          // Scale 1 asks for the bitmaps, any other scale for the drawings;
          // both ship.
          // (The sliders name their drawings at every scale.)
          if (scale != 1.0 || !path.contains("/slider_"))
            EXPECT_TRUE(path.endsWith(scale == 1.0 ? ".png" : ".svg")) << path.toStdString() << where.toStdString();
        }
    }
  EXPECT_GT(checked, 4 * 62) << "the kit's own rules at least";
}

// The string literals of a C++ source, comments left out, each with its line.
QList<QPair<int, QString>> Literals(const QString& text) {
  QList<QPair<int, QString>> found;
  int line = 1;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n')
        ++i;
      --i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const int end = text.indexOf("*/", i + 2);
      line += text.mid(i, end < 0 ? -1 : end - i).count('\n');
      i = end < 0 ? text.size() : end + 1;
    } else if (c == '\'') {
      // A character literal, such as '"'.
      i += text[i + 1] == '\\' ? 3 : 2;
    } else if (c == '"') {
      QString literal;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
          literal += text[i++];
        literal += text[i];
      }
      found.append({line, literal});
    }
  }
  return found;
}

// A resource file as the application's paths name it: without the theme's
// folder and without the state's ending; a drawing also answers for the
// bitmap of the same name.
QSet<QString> NamedForms(const QString& file) {
  static const QRegularExpression theme("^:/Images/[DL]/");
  static const QRegularExpression state("(-Normal|-Hover|-Pressed|-Disabled|-Enabled|-Focus|_normal|_hover|_down|"
                                        "_disabled|_focus)(\\.[a-z]+)$");
  QSet<QString> forms{file};
  QString plain = file;
  plain.replace(theme, ":/Images/");
  forms << plain;
  QString stateless = plain;
  stateless.replace(state, "\\2");
  forms << stateless;
  for (const QString& form : QSet<QString>(forms))
    if (form.endsWith(".svg"))
      forms << form.left(form.size() - 3) + "png";
  return forms;
}

TEST_F(ResourcePictures, EveryResourcePathInTheApplicationsSourcesNamesAShippedFile) {
  QSet<QString> named;
  for (QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    for (const QString& form : NamedForms(it.next()))
      named << form;
  EXPECT_TRUE(named.contains(":/Images/ScrollBar/Up.png")) << "a dark drawing answers for the bitmap";

  // The script fonts of the signature styles are packaged by none and cannot
  // be put in the bundle here; the program adds them all the same and goes on
  // without them. Only these exact paths may be absent.
  const QSet<QString> unshippable{":/Fonts/AlexBrush-Regular.ttf", ":/Fonts/Allura-Regular.ttf",
                                  ":/Fonts/ClickerScript-Regular.ttf", ":/Fonts/HerrVonMuellerhoff-Regular.ttf",
                                  ":/Fonts/Italianno-Regular.ttf"};
  int literals = 0;
  QStringList unresolved;
  const QString root = QString(TOVI_SOURCE_DIR) + "/app";
  for (QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    for (const auto& literal : Literals(QString::fromUtf8(file.readAll()))) {
      const QString text = literal.second;
      if (!text.startsWith(":/") && !text.startsWith(":Images/"))
        continue;
      ++literals;
      // A path with arguments (%1, %2) stands for any name there; a path that
      // the code goes on to build (a folder or a name's beginning) for any
      // file it begins.
      QString pattern = QRegularExpression::escape(QString(text).replace(QRegularExpression("^:Images/"), ":/Images/"));
      pattern.replace(QRegularExpression(R"(\\?%[0-9])"), "[^/]+");
      const bool complete = QRegularExpression(R"(\.[A-Za-z]+$|\[\^/\]\+$)").match(pattern).hasMatch() &&
                            !text.endsWith('.');
      const QRegularExpression match("^" + pattern + (complete ? "$" : ".*"));
      bool resolved = false;
      for (const QString& form : named)
        if ((resolved = match.match(form).hasMatch()))
          break;
      if (!resolved && !unshippable.contains(text))
        unresolved << QString("%1:%2: %3").arg(it.filePath().mid(root.size() + 1)).arg(literal.first).arg(text);
    }
  }
  EXPECT_GT(literals, 40) << "the application's resource paths were read";
  EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join('\n').toStdString();
}

TEST(ResourcePathLiterals, CommentsAndCharacterLiteralsAreNoPaths) {
  const auto found = Literals("a = \":/one\"; // \":/two\"\n/* \":/three\"\n */ b = '\"'; c = \":/fo\\\"ur\";");
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0], qMakePair(1, QString(":/one")));
  EXPECT_EQ(found[1], qMakePair(3, QString(":/fo\\\"ur")));
}

// The share of the picture's pixels that differ (by more than a little in
// any channel) from the image's, with the picture at its best place within
// area.
double BestMismatch(const QImage& image, const QRect& area, const QImage& picture) {
  double best = 1;
  for (int y = area.top(); y + picture.height() <= area.bottom() + 1; ++y)
    for (int x = area.left(); x + picture.width() <= area.right() + 1; ++x) {
      int off = 0;
      for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
          const QRgb a = image.pixel(x + px, y + py), b = picture.pixel(px, py);
          if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) >
              24)
            ++off;
        }
      best = std::min(best, double(off) / (picture.width() * picture.height()));
    }
  return best;
}

// A picture as a style sheet draws it, over a plain background.
QImage Drawn(const QString& path, const QSize& size, const QColor& back) {
  QImage out(size, QImage::Format_ARGB32);
  out.fill(back);
  QPainter painter(&out);
  QIcon(path).paint(&painter, QRect(QPoint(), size));
  return out;
}

QImage Grab(QWidget* widget) {
  widget->ensurePolished();
  return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ResourcePictures, TheIndicatorsAndArrowsShowTheirOwnPicturesInTheirStates) {
  for (UITheme theme : {Dark, Light}) {
    CommonUIOptions::Instance().SetUITheme(theme);
    const char* themed = theme == Dark ? "D" : "L";
    // On a pane of the theme, as in a dialog.
    QWidget pane;
    pane.setStyleSheet("QWidget#pane{background-color: " + ColorToStyleSheet(GetThemeColor(theme, 7)) + ";}");
    pane.setObjectName("pane");
    auto* column = new QVBoxLayout(&pane);
    auto* check = new CheckBox("Check", &pane);
    auto* radio = new RadioButton("Radio", &pane);
    auto* bar = new ScrollBar(Qt::Vertical, &pane);
    bar->setFixedHeight(120);
    bar->setRange(0, 100);
    column->addWidget(check);
    column->addWidget(radio);
    column->addWidget(bar);
    pane.resize(200, 220);
    pane.show();
    QApplication::processEvents();

    struct Look {
      const char* what;
      std::function<void()> set;
      QWidget* widget;
      QString picture;
      QSize size;
    };
    const QString options = ":/Images/OptionsDialog/check-box-";
    const QString radios = QString(":/Images/%1/RadioButton/").arg(themed);
    const QString arrows = QString(":/Images/%1/ScrollBar/").arg(themed);
    const Look looks[] = {
        {"check box off", [&]() { check->setChecked(false); }, check, options + "off-normal.svg", {14, 14}},
        {"check box on", [&]() { check->setChecked(true); }, check, options + "on-normal.svg", {14, 14}},
        {"check box held", [&]() { check->setDown(true); }, check, options + "on-pressed.svg", {14, 14}},
        {"check box off, disabled",
         [&]() {
           check->setDown(false);
           check->setChecked(false);
           check->setEnabled(false);
         },
         check, options + "off-disabled.svg", {14, 14}},
        {"check box on, disabled", [&]() { check->setChecked(true); }, check, options + "on-disabled.svg",
         {14, 14}},
        {"radio off", [&]() { radio->setChecked(false); }, radio, radios + "Unchecked-Normal.svg", {14, 14}},
        {"radio held", [&]() { radio->setDown(true); }, radio, radios + "Unchecked-Pressed.svg", {14, 14}},
        {"radio on",
         [&]() {
           radio->setDown(false);
           radio->setChecked(true);
         },
         radio, radios + "Checked-Normal.svg", {14, 14}},
        {"radio on, disabled", [&]() { radio->setEnabled(false); }, radio, radios + "Checked-Disabled.svg",
         {14, 14}},
        {"scroll bar up", [&]() {}, bar, arrows + "Up-Normal.svg", {16, 16}},
        {"scroll bar down", [&]() {}, bar, arrows + "Down-Normal.svg", {16, 16}},
        {"scroll bar up, disabled", [&]() { bar->setEnabled(false); }, bar, arrows + "Up-Disabled.svg",
         {16, 16}},
    };
    QImage offLook;
    for (const Look& look : looks) {
      look.set();
      QApplication::processEvents();
      const QImage image = Grab(look.widget);
      image.save(QString(TOVI_BIN_DIR) + QString("/../kit-pictures-%1-%2.png").arg(themed).arg(look.what));
      // Indicators sit at the left end, arrows at the bar's ends.
      const bool down = QString(look.what).contains("down");
      const QRect area = look.widget == bar ? QRect(0, down ? image.height() - 20 : 0, 16, 20)
                                            : QRect(0, 0, 20, image.height());
      // The ground the picture lies on: the track beside the bar's handle,
      // or what the widget shows right of its text.
      const QColor back = look.widget == bar ? QColor(image.pixel(0, image.height() * 3 / 4))
                                             : QColor(image.pixel(image.width() - 1, 0));
      const QImage picture = Drawn(look.picture, look.size, back);
      EXPECT_LT(BestMismatch(image, area, picture), 0.03) << look.what << " theme " << themed;
      if (QString(look.what) == "check box off")
        offLook = picture;
      if (QString(look.what) == "check box on") {
        EXPECT_GT(BestMismatch(image, area, offLook), 0.2) << "on and off are told apart, theme " << themed;
      }
    }
  }
}

TEST_F(ResourcePictures, TheMessageBoxesShowTheirSigns) {
  ErrorMessageDialog error("Something failed.", nullptr);
  InfoMessageDialog info("Something to know.", nullptr, 0);
  QuestionMessageDialog question("Something to answer?", 1 | 2, QString(), nullptr, 0);
  int shown = 0;
  for (QDialog* box : {static_cast<QDialog*>(&error), static_cast<QDialog*>(&info), static_cast<QDialog*>(&question)}) {
    auto* icon = box->findChild<ImageLabel*>("MessageIcon");
    ASSERT_NE(icon, nullptr) << box->metaObject()->className();
    EXPECT_FALSE(icon->GetEnabledImagePath().isEmpty()) << box->metaObject()->className();
    EXPECT_EQ(icon->size(), QSize(UIScaled(46), UIScaled(45)));
    EXPECT_NE(box->findChild<Label*>("MessageText"), nullptr) << "the kit's themed label";
    box->show();
    QApplication::processEvents();
    // The sign is drawn: more than one colour within the icon's square.
    const QImage sign = Grab(icon);
    QSet<QRgb> colours;
    for (int y = 0; y < sign.height(); ++y)
      for (int x = 0; x < sign.width(); ++x)
        colours.insert(sign.pixel(x, y));
    EXPECT_GT(colours.size(), 1) << box->metaObject()->className();
    Grab(box).save(QString(TOVI_BIN_DIR) + QString("/../kit-pictures-box-%1.png").arg(shown++));
  }
}

TEST_F(ResourcePictures, TheDialogsButtonsAreTheirPictures) {
  // The settings button of the dialogs' button row, and the notice's cross.
  Dialog::SettingsButton settings(nullptr);
  EXPECT_EQ(settings.size(), QSize(UIScaled(26), UIScaled(26)));
  EXPECT_EQ(settings.focusPolicy(), Qt::NoFocus);
  CopyOCRDocDialog notice(nullptr, Qt::WindowFlags());
  auto* close = notice.findChild<CopyOCRDocDialog::CloseButton*>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->size(), QSize(UIScaled(14), UIScaled(14)));
  for (ImageButton* button : {static_cast<ImageButton*>(&settings), static_cast<ImageButton*>(close)}) {
    button->show();
    QApplication::processEvents();
    const QImage image = Grab(button);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        drawn += qAlpha(image.pixel(x, y)) > 0 && QColor(image.pixel(x, y)) != QColor(image.pixel(0, 0));
    EXPECT_GT(drawn, image.width() * image.height() / 10) << button->GetImage().toStdString();
  }
}

} // namespace
