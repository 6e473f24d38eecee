// The font box: its sections and header rows, the default choice, rows read
// back as fonts, fonts selected from code without a report, and the
// document fonts added and removed by name.
#include "app/Widgets/FontComboBox.h"
#include "app/Common/UIHelpers.h"
#include "pdf/dal/Core.h"
#include "tests/app/AppTestEnvironment.h"

#include <QColor>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

// A font that says it is a document font but is not one.
class FontComboBoxTestImpostor : public PdfFont {
public:
  // The kind is whatever the test passes, even a value outside the enumeration, while the object
  // derives from PdfFont alone. It can thus claim a section without being of that section's font
  // class.
  explicit FontComboBoxTestImpostor(Kind kind) : PdfFont(kind) {}
  QString GetName() const override { return "Impostor"; }
  MUZ::DAL::Font::ConstPtr GetFont() const override { return nullptr; }
};

class FontComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_ui = GetUIScaleFactor();
    // The scale factor is set through free functions and outlives the fixture, so the old value is
    // kept in m_ui for TearDown.
    SetUIScaleFactor(1);
    m_core = std::make_shared<MUZ::DAL::Core>(MUZ::DAL::Core::Settings());
    // Remembers how long the log already is, so that NewLog can cut off what earlier tests wrote.
    m_logStart = AppTest::ReadMainLog().size();
  }
  void TearDown() override { SetUIScaleFactor(m_ui); }

  // Every box made here reports into the same m_reported, so a test with two boxes sees the
  // reports of both. The lambda holds the fixture's address, which is fine because the boxes are
  // locals of the test body and die before the fixture.
  std::unique_ptr<FontComboBox> Make(int sections) {
    std::unique_ptr<FontComboBox> box(new FontComboBox(sections, nullptr));
    QObject::connect(box.get(), &FontComboBox::FontNameChanged,
                     [this](PdfFont::ConstPtr font) { m_reported.push_back(font); });
    return box;
  }
  static PdfSysFont::ConstPtr Sys(const char* name, const wchar_t* path) {
    return std::make_shared<const PdfSysFont>(name, path);
  }
  // Derives a path from each name, so "Beta" gets /fonts/Beta.ttf. A test can then build a font of
  // the same name with another path and expect it to be treated as a different font. The map sorts
  // by name, whatever the order of the list.
  static QMap<QString, PdfSysFont::ConstPtr> SysFonts(std::initializer_list<const char*> names) {
    QMap<QString, PdfSysFont::ConstPtr> fonts;
    for (const char* name : names)
      fonts.insert(name, Sys(name, (L"/fonts/" + QString(name).toStdWString() + L".ttf").c_str()));
    return fonts;
  }
  PdfDocFont::ConstPtr Doc(MUZ::DAL::StandardFont standard) {
    return std::make_shared<const PdfDocFont>(std::make_shared<const MUZ::DAL::Font>(m_core, standard));
  }
  // The log entries written since the test began.
  QString NewLog() const { return AppTest::ReadMainLog().mid(m_logStart); }
  static bool Enabled(const FontComboBox& box, int row) {
    return box.model()->flags(box.model()->index(row, 0)) & Qt::ItemIsEnabled;
  }
  static bool Selectable(const FontComboBox& box, int row) {
    return box.model()->flags(box.model()->index(row, 0)) & Qt::ItemIsSelectable;
  }
  static QColor Background(const FontComboBox& box, int row) {
    return box.itemData(row, Qt::BackgroundRole).value<QColor>();
  }

  double m_ui = 1;
  MUZ::DAL::Core::Ptr m_core;
  int m_logStart = 0;
  std::vector<PdfFont::ConstPtr> m_reported;
};

TEST_F(FontComboBoxTest, SystemOnlyBoxListsAHeaderAndTheNamesAndPrefersATimesRoman) {
  struct Case {
    std::vector<const char*> names; // in name order
    int current;
  };
  // The expected rows count the header as row 0. The cases cover a Times New Roman in row 3, no
  // Times at all (the first font, row 1), a match that ignores case and accepts a hyphen (row 3),
  // and two candidates, of which the earlier one, in row 2, wins.
  for (const Case& c :
       {Case{{"Arial", "DejaVu Sans", "Times New Roman"}, 3}, Case{{"Arial", "DejaVu Sans", "Liberation"}, 1},
        Case{{"Arial", "Zed", "times-ROMAN"}, 3}, Case{{"Arial", "Times New Roman", "Times Roman"}, 2}}) {
    auto box = Make(FontComboBox::SystemSection);
    EXPECT_EQ(box->count(), 0) << "the list waits for RebuildList";
    {
      // The map is gone at the end of this block, so the later RebuildList must not depend on the
      // caller keeping it.
      auto fonts = SysFonts({c.names[0], c.names[1], c.names[2]});
      box->SetSysFonts(fonts);
    }
    EXPECT_EQ(box->count(), 0);
    box->RebuildList();
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(0), "--- System Fonts ---");
    EXPECT_FALSE(Enabled(*box, 0));
    EXPECT_FALSE(Selectable(*box, 0));
    EXPECT_EQ(Background(*box, 0), QColor(Qt::white));
    for (int row = 1; row < 4; ++row) {
      EXPECT_EQ(box->itemText(row), QString(c.names[row - 1]));
      EXPECT_TRUE(Enabled(*box, row));
      EXPECT_EQ(Background(*box, row), QColor(255, 255, 230));
    }
    EXPECT_EQ(box->currentIndex(), c.current);
  }
  EXPECT_TRUE(m_reported.empty()) << "rebuilding reports nothing";
}

TEST_F(FontComboBoxTest, AllSectionsInOrderWithTheirColoursAndTimesRomanFirstChoice) {
  auto box = Make(FontComboBox::DocumentSection | FontComboBox::StandardSection | FontComboBox::SystemSection);
  QMultiMap<QString, PdfDocFont::ConstPtr> doc;
  // Inserted in reverse on purpose of the check below: the rows come out in key order, F1 before
  // F2, not in order of insertion.
  doc.insert("F2", Doc(MUZ::DAL::StandardFontCourier));
  doc.insert("F1", Doc(MUZ::DAL::StandardFontSymbol));
  box->SetDocFonts(doc);
  {
    auto fonts = SysFonts({"Times New Roman", "arial", "Arial"});
    box->SetSysFonts(fonts);
  }
  box->RebuildList();
  // Each section adds one header: 1 + 2 document rows, 1 + 14 standard rows and 1 + 3 system rows
  // make 22. The headers therefore stand in rows 0, 3 and 18.
  ASSERT_EQ(box->count(), 3 + 15 + 4);
  EXPECT_EQ(box->itemText(0), "--- Document Fonts ---");
  EXPECT_EQ(box->itemText(1), "F1");
  EXPECT_EQ(box->itemText(2), "F2");
  EXPECT_EQ(Background(*box, 1), QColor(255, 230, 255));
  EXPECT_EQ(box->itemText(3), "--- Standard Fonts ---");
  EXPECT_EQ(box->itemText(4), "Courier");
  EXPECT_EQ(box->itemText(17), "ZapfDingbats");
  EXPECT_EQ(Background(*box, 4), QColor(230, 255, 255));
  EXPECT_EQ(box->itemText(18), "--- System Fonts ---");
  // Capitals sort before small letters.
  EXPECT_EQ(box->itemText(19), "Arial");
  EXPECT_EQ(box->itemText(20), "Times New Roman");
  EXPECT_EQ(box->itemText(21), "arial");
  for (int header : {0, 3, 18}) {
    EXPECT_FALSE(Enabled(*box, header)) << header;
    EXPECT_EQ(Background(*box, header), QColor(Qt::white));
  }
  // The standard Times-Roman wins over the system's Times New Roman.
  EXPECT_EQ(box->currentText(), "Times-Roman");
  // Row 3 is the standard header, row 4 the first standard font, and Times-Roman is 12 places
  // after that, in row 16, just before ZapfDingbats in row 17.
  EXPECT_EQ(box->currentIndex(), 3 + 1 + 12);
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(FontComboBoxTest, RowsReadBackAsFontsHeadersAndRowsPastTheEndAsNothing) {
  auto box = Make(FontComboBox::StandardSection | FontComboBox::SystemSection);
  {
    auto fonts = SysFonts({"Alpha", "Beta"});
    box->SetSysFonts(fonts);
  }
  // The rows are now: header 0, standard fonts 1 to 14, header 15, Alpha 16 and Beta 17, which
  // makes 18 the first row past the end.
  box->RebuildList();
  struct Case {
    int row;
    const char* name;
    PdfFont::Kind kind;
  };
  for (const Case& c : {Case{1, "Courier", PdfFont::StandardFont}, Case{14, "ZapfDingbats", PdfFont::StandardFont},
                        Case{16, "Alpha", PdfFont::SystemFont}, Case{17, "Beta", PdfFont::SystemFont}}) {
    PdfFont::ConstPtr font = box->GetFontByIndex(c.row);
    ASSERT_TRUE(font) << c.row;
    EXPECT_EQ(font->GetName(), c.name);
    EXPECT_EQ(font->GetKind(), c.kind);
  }
  EXPECT_FALSE(NewLog().contains("Header Selected"));
  // A negative row is handled like a header, so the three calls leave three log entries.
  for (int header : {0, 15, -3})
    EXPECT_FALSE(box->GetFontByIndex(header)) << header;
  EXPECT_EQ(NewLog().count("Header Selected"), 3);
  EXPECT_FALSE(box->GetFontByIndex(18));
  EXPECT_EQ(NewLog().count("Index out of range!?"), 1);

  // Without the system section a row past the end is nothing, quietly.
  auto standard = Make(FontComboBox::StandardSection);
  standard->RebuildList();
  EXPECT_FALSE(standard->GetFontByIndex(15));
  // Still the one entry from the box above: this box has 15 rows, and asking for row 15 added
  // nothing to the log.
  EXPECT_EQ(NewLog().count("Index out of range!?"), 1);
  EXPECT_EQ(standard->GetCurrentFont()->GetName(), "Times-Roman");
}

TEST_F(FontComboBoxTest, PickedRowsAreReportedHeadersCannotBePickedAndEmitNothing) {
  auto box = Make(FontComboBox::SystemSection);
  {
    auto fonts = SysFonts({"Alpha", "Beta", "Gamma"});
    box->SetSysFonts(fonts);
  }
  box->RebuildList();
  // None of the names is a Times Roman, so the rebuild chose the first font, in row 1 below the
  // header.
  ASSERT_EQ(box->currentIndex(), 1);
  // The keyboard passes over the disabled header.
  QTest::keyClick(box.get(), Qt::Key_Up);
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_TRUE(m_reported.empty());
  QTest::keyClick(box.get(), Qt::Key_Down);
  EXPECT_EQ(box->currentIndex(), 2);
  ASSERT_EQ(m_reported.size(), 1u);
  EXPECT_EQ(m_reported[0]->GetName(), "Beta");
  // A plain setCurrentIndex is reported just like a key press. Code that wants no report has to go
  // through SelectFont or SelectSysFontByName.
  box->setCurrentIndex(3);
  ASSERT_EQ(m_reported.size(), 2u);
  EXPECT_EQ(m_reported[1]->GetName(), "Gamma");
  // Code can still make a header current: nothing is reported.
  box->setCurrentIndex(0);
  EXPECT_EQ(m_reported.size(), 2u);
  const QString log = NewLog();
  EXPECT_TRUE(log.contains("Header Selected"));
  EXPECT_TRUE(log.contains("What?!"));
}

TEST_F(FontComboBoxTest, SelectingFontsFromCodeFindsTheirRowsWithoutAReport) {
  auto box = Make(FontComboBox::DocumentSection | FontComboBox::StandardSection | FontComboBox::SystemSection);
  const PdfDocFont::ConstPtr courier = Doc(MUZ::DAL::StandardFontCourier);
  const PdfDocFont::ConstPtr symbol = Doc(MUZ::DAL::StandardFontSymbol);
  QMultiMap<QString, PdfDocFont::ConstPtr> doc;
  doc.insert("Courier", courier);
  doc.insert("Symbol", symbol);
  box->SetDocFonts(doc);
  QMap<QString, PdfSysFont::ConstPtr> sys = SysFonts({"Alpha", "Beta", "Gamma"});
  box->SetSysFonts(sys);
  box->RebuildList();
  // The number of document fonts. With its header the document section takes d + 1 rows, so the
  // standard header is in row d + 1 = 3 and its fonts start in row d + 2 = 4. The system header
  // follows in row d + 16 = 18, with Alpha, Beta and Gamma in rows 19 to 21.
  const int d = 2;

  // row is the row computed for the font, which may lie past the list, and what tells whether the
  // log gains a "What?" entry. A font that is missing from its section leads to the row after the
  // section's last font: 3 for a document font, which is the standard header, and 22 for a system
  // font, which is past the end. An impostor leads to the first font row of the section it claims,
  // or to row 0 if its kind is unknown.
  struct Case {
    PdfFont::ConstPtr font;
    int row;
    bool what;
  };
  const std::vector<Case> cases{
      {symbol, 2, false},
      {courier, 1, false},
      // The same font of another entry: past the section's last font.
      {std::make_shared<const PdfDocFont>(
           std::make_shared<const MUZ::DAL::Font>(m_core, MUZ::DAL::StandardFontHelvetica)),
       3, false},
      {std::make_shared<const PdfStdFont>(MUZ::DAL::StandardFontHelveticaBold), d + 2 + 5, false},
      {sys.value("Beta"), d + 18, false},
      // Same name, another file: not that font.
      {Sys("Beta", L"/elsewhere/Beta.ttf"), d + 16 + 4, false},
      {std::make_shared<FontComboBoxTestImpostor>(PdfFont::DocumentFont), 1, true},
      {std::make_shared<FontComboBoxTestImpostor>(PdfFont::StandardFont), d + 2, true},
      {std::make_shared<FontComboBoxTestImpostor>(PdfFont::SystemFont), d + 17, true},
      {std::make_shared<FontComboBoxTestImpostor>(static_cast<PdfFont::Kind>(9)), 0, true},
  };
  for (const Case& c : cases) {
    // The log keeps growing through the loop, so each case is judged by the difference.
    const int before = NewLog().count("What?");
    box->SelectFont(c.font);
    // The box has 22 rows, so a computed row of 22 names no item, and QComboBox then has the
    // current index -1.
    EXPECT_EQ(box->currentIndex(), c.row < box->count() ? c.row : -1) << c.font->GetName().toStdString();
    EXPECT_EQ(NewLog().count("What?") - before, c.what ? 1 : 0) << c.font->GetName().toStdString();
  }
  // Leaves the box on a known font row first, because the last case ended on row 0 and would not
  // show whether a null font moves the selection.
  box->SelectFont(sys.value("Beta"));
  box->SelectFont(nullptr);
  EXPECT_EQ(box->currentIndex(), d + 18) << "no font changes nothing";
  EXPECT_TRUE(NewLog().contains("<None>"));
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(FontComboBoxTest, SelectingFontsOfSectionsThatAreOffGoesToWhereTheSectionWouldBe) {
  auto box = Make(FontComboBox::SystemSection);
  {
    auto fonts = SysFonts({"Alpha", "Beta"});
    box->SetSysFonts(fonts);
  }
  box->RebuildList();
  // This box has neither a document nor a standard section, so both selections end on row 0, the
  // system header, with one "What?" entry each.
  box->SelectFont(Doc(MUZ::DAL::StandardFontCourier));
  EXPECT_EQ(box->currentIndex(), 0);
  box->SelectFont(std::make_shared<const PdfStdFont>(MUZ::DAL::StandardFontCourier));
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(NewLog().count("What?"), 2);

  auto standard = Make(FontComboBox::StandardSection);
  standard->RebuildList();
  // The standard section fills rows 0 to 14, so the place computed for a system font is row 15,
  // equal to the count, and nothing is selected.
  standard->SelectFont(Sys("Alpha", L"/a.ttf"));
  EXPECT_EQ(standard->currentIndex(), -1) << "the row after the standard section is past the list";
  standard->SelectSysFontByName("Alpha");
  // The two entries from the first box plus one for each of the two selections on this one.
  EXPECT_EQ(NewLog().count("What?"), 4);
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(FontComboBoxTest, SystemFontsSelectedByNameOrNoRowAtAll) {
  auto box = Make(FontComboBox::StandardSection | FontComboBox::SystemSection);
  {
    auto fonts = SysFonts({"Alpha", "Beta"});
    box->SetSysFonts(fonts);
  }
  box->RebuildList();
  // Beta is the second system font: header 0, 14 standard fonts, header 15, Alpha 16, Beta 17.
  box->SelectSysFontByName("Beta");
  EXPECT_EQ(box->currentIndex(), 17);
  EXPECT_EQ(box->GetCurrentFont()->GetName(), "Beta");
  // An empty name leaves the selection alone, whereas an unknown one clears it. The lookup
  // respects case, so "beta" below counts as unknown.
  box->SelectSysFontByName("");
  EXPECT_EQ(box->currentIndex(), 17);
  box->SelectSysFontByName("beta");
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_FALSE(box->GetCurrentFont());
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(FontComboBoxTest, DocumentFontsAddedTwiceUnderOneNameAndRemovedOneByOne) {
  auto box = Make(FontComboBox::DocumentSection | FontComboBox::StandardSection);
  const PdfDocFont::ConstPtr courier = Doc(MUZ::DAL::StandardFontCourier);
  const PdfDocFont::ConstPtr symbol = Doc(MUZ::DAL::StandardFontSymbol);
  {
    QString name = "F";
    PdfDocFont::ConstPtr font = courier;
    box->AddDocFont(name, font);
  }
  {
    QString name = "F";
    PdfDocFont::ConstPtr font = symbol;
    box->AddDocFont(name, font);
  }
  // No RebuildList was called: AddDocFont fills the list itself. Both fonts are kept under the one
  // name, giving 1 + 2 document rows and 15 standard rows.
  ASSERT_EQ(box->count(), 3 + 15);
  EXPECT_EQ(box->itemText(1), "F");
  EXPECT_EQ(box->itemText(2), "F");
  EXPECT_EQ(box->currentText(), "Times-Roman");

  // Neither an unknown name nor a font that is not there removes anything.
  {
    QString name = "G";
    PdfDocFont::ConstPtr font = courier;
    box->RemoveDocFont(name, font);
  }
  {
    // The name matches two entries but the font matches neither, so both have to stay.
    QString name = "F";
    PdfDocFont::ConstPtr font = Doc(MUZ::DAL::StandardFontZapfDingbats);
    box->RemoveDocFont(name, font);
  }
  EXPECT_EQ(box->count(), 18);
  EXPECT_FALSE(NewLog().contains("Removed:"));

  // A font of another document is never the same font (and no error escapes).
  auto other = std::make_shared<MUZ::DAL::Core>(MUZ::DAL::Core::Settings());
  {
    // The same standard font, Symbol, as the entry under F, but built on a second Core. Equal
    // names and faces are not enough for a removal.
    QString name = "F";
    PdfDocFont::ConstPtr font =
        std::make_shared<const PdfDocFont>(std::make_shared<const MUZ::DAL::Font>(other, MUZ::DAL::StandardFontSymbol));
    box->RemoveDocFont(name, font);
  }
  EXPECT_EQ(box->count(), 18);

  {
    QString name = "F";
    PdfDocFont::ConstPtr font = symbol;
    box->RemoveDocFont(name, font);
  }
  ASSERT_EQ(box->count(), 17);
  // The two rows had the same text, so the remaining one is identified by its font object: courier
  // stays and symbol is gone.
  EXPECT_EQ(std::dynamic_pointer_cast<const PdfDocFont>(box->GetFontByIndex(1))->GetFont(), courier->GetFont());
  EXPECT_EQ(NewLog().count("Removed:"), 1);
  // The walk goes on past the name's entries to later names.
  {
    QString name = "G";
    PdfDocFont::ConstPtr font = symbol;
    box->AddDocFont(name, font);
  }
  {
    // Symbol is now listed only under G. The search starts at F, passes courier, which does not
    // match, and removes the entry under G, so the count drops from 18 to 17 again.
    QString name = "F";
    PdfDocFont::ConstPtr font = symbol;
    box->RemoveDocFont(name, font);
  }
  EXPECT_EQ(box->count(), 17);
  EXPECT_EQ(box->itemText(1), "F");
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(FontComboBoxTest, SectionsThatAreOffKeepTheirMapsEmpty) {
  // With the document and system sections off, each attempt to change their fonts is turned down
  // with a warning in the log and leaves the list unaffected.
  auto box = Make(FontComboBox::StandardSection);
  QMultiMap<QString, PdfDocFont::ConstPtr> doc;
  doc.insert("F", Doc(MUZ::DAL::StandardFontCourier));
  box->SetDocFonts(doc);
  {
    QString name = "F";
    PdfDocFont::ConstPtr font = Doc(MUZ::DAL::StandardFontCourier);
    box->AddDocFont(name, font);
  }
  {
    QString name = "F";
    PdfDocFont::ConstPtr font = Doc(MUZ::DAL::StandardFontCourier);
    box->RemoveDocFont(name, font);
  }
  {
    auto fonts = SysFonts({"Alpha"});
    box->SetSysFonts(fonts);
  }
  box->RebuildList();
  // The header and the 14 standard fonts, with no row from the maps offered above.
  EXPECT_EQ(box->count(), 15);
  const QString log = NewLog();
  // One warning each from SetDocFonts, AddDocFont and RemoveDocFont, and one from SetSysFonts.
  EXPECT_EQ(log.count("Warning - Doc fonts are disabled!"), 3);
  EXPECT_EQ(log.count("Warning - Sys fonts are disabled!"), 1);
  // A section that is on but was given no fonts still shows its header. There is no font row to
  // fall back on, so the current font is null.
  auto none = Make(FontComboBox::SystemSection);
  none->RebuildList();
  EXPECT_EQ(none->count(), 1);
  EXPECT_FALSE(none->GetCurrentFont());
}

} // namespace
