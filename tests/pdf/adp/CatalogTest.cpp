// The document catalog: which catalogs are read, how /OpenAction picks its
// member, the view settings written by name or left out, and what was not
// modelled (or not taken) written back as read so that no catalog loses its
// page tree or a private entry.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_PDF_X_OutputIntent.h"
#include "pdf/adp/Dictionary_PageLabel.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace CatalogTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Catalog;
using ADP::Document;
typedef enum Dictionary_Catalog::PageLayout Layout;
typedef enum Dictionary_Catalog::PageMode Mode;

class CatalogTest : public ::testing::Test {
protected:
  void SetUp() override {
    previous = ADP::SetWarningSink([this](const std::string& text) { warnings.push_back(text); });
    // 3: a destination array, 4: an action, 5: a number, 6: a standard-font
    // dictionary, 7: a name.
    doc = DocumentWith({{3, "[2 0 R /Fit]"},
                        {4, "<< /S /URI /URI (https://example.org) >>"},
                        {5, "42"},
                        {6, "<< /Type /KembrStdFonts >>"},
                        {7, "/Fit"}});
  }
  void TearDown() override { ADP::SetWarningSink(previous); }
  std::unique_ptr<Dictionary_Catalog> Read(const std::string& text) {
    return std::make_unique<Dictionary_Catalog>(*doc, Parse(text));
  }
  std::string RoundTrip(const std::string& text) { return Text(Read(text)->SaveSerialize()); }

  std::unique_ptr<Document> doc;
  std::vector<std::string> warnings;
  ADP::WarningSink previous;
};

TEST_F(CatalogTest, WhichDictionariesAreCatalogs) {
  const struct {
    const char* text;
    std::string code; // empty: read
  } cases[] = {
      {"<< /Type /Catalog /Pages 2 0 R >>", ""},
      // Other readers open catalogs without /Type; so do we.
      {"<< /Pages 2 0 R >>", ""},
      {"<< /Type /Pages /Pages 2 0 R >>", Code(ERR_PDF_SYNTAX)},
      // A misspelt /Type, as common viewers take it (with a warning).
      {"<< /Type /Catalgo /Pages 2 0 R >>", ""},
      {"<< /Type /catalog /Pages 2 0 R >>", ""},
      {"<< /Type /Catlog /Pages 2 0 R >>", ""},
      {"<< /Type /Cat /Pages 2 0 R >>", Code(ERR_PDF_SYNTAX)},
      {"<< /Type (Catalog) /Pages 2 0 R >>", Code(ERR_PDF_SYNTAX)},
      // Without a page tree: damaged, but read (a document with no pages).
      {"<< /Type /Catalog >>", ""},
      {"<< /Type /Page >>", Code(ERR_PDF_SYNTAX)},
      {"[1 2]", Code(ERR_PDF_SYNTAX)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.code, CodeOf([&] { Read(c.text); })) << c.text;

  // The creator: only what the constructor takes (a wrong /Type is no catalog).
  EXPECT_FALSE(ADP::Dictionary_CatalogPtr(*doc, Parse("<< /Pages 2 0 R >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_CatalogPtr(*doc, Parse("<< /Type /Pages /Pages 2 0 R >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_CatalogPtr(*doc, RefTo(5), true).IsEmpty());
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { Dictionary_Catalog empty(*doc, nullptr); }));
}

TEST_F(CatalogTest, WrittenWithTypeAndKeysAsRead) {
  // Without /Type: written with it, first.
  EXPECT_EQ("<< /Type /Catalog /Pages 2 0 R >>", RoundTrip("<< /Pages 2 0 R >>"));
  // Nobody edited it: every entry comes back, private ones after the modelled.
  const std::string full = "<< /Type /Catalog /Pages 2 0 R /PageLayout /OneColumn /PageMode /UseOutlines "
                           "/OpenAction [2 0 R /Fit] /Lang (en) /NeedsRendering false /DefaultRGB /DeviceRGB "
                           "/My:Private [1 (two)] >>";
  EXPECT_EQ(full, RoundTrip(full));
  EXPECT_EQ("<< /Type /Catalog >>", Text(Dictionary_Catalog().SaveSerialize()));
}

TEST_F(CatalogTest, PagesThatDoNotBindAreKept) {
  // A page tree the class cannot take is still the document's page tree: it
  // is written back as read, never dropped.
  for (const char* pages : {"5", "(pages)", "<< /Type /Page /MediaBox [0 0 1 1] >>"}) {
    warnings.clear();
    auto catalog = Read(std::string("<< /Type /Catalog /Pages ") + pages + " /Zeta 1 >>");
    EXPECT_TRUE(catalog->Pages.IsEmpty()) << pages;
    EXPECT_EQ(std::string("<< /Type /Catalog /Pages ") + pages + " /Zeta 1 >>", Text(catalog->SaveSerialize()));
    EXPECT_FALSE(warnings.empty()) << pages;
    // Editing another key keeps it too.
    catalog->PageMode = Mode::UseThumbs;
    EXPECT_EQ(std::string("<< /Type /Catalog /Pages ") + pages + " /PageMode /UseThumbs /Zeta 1 >>",
              Text(catalog->SaveSerialize()));
  }
  warnings.clear();
  auto none = Read("<< /Type /Catalog /AcroForm << /Fields [] >> >>");
  EXPECT_TRUE(none->Pages.IsEmpty());
  EXPECT_FALSE(warnings.empty());
  EXPECT_EQ("<< /Type /Catalog /AcroForm << /Fields [] >> >>", Text(none->SaveSerialize()));

  auto bound = Read("<< /Pages 2 0 R >>");
  ASSERT_FALSE(bound->Pages.IsEmpty());
  EXPECT_FALSE(bound->Pages.IsLoaded()); // a reference is bound unread
}

TEST_F(CatalogTest, AMisspeltTypeIsWarnedOfAndWrittenRight) {
  warnings.clear();
  auto catalog = Read("<< /Type /Catalgo /Pages 2 0 R /PageMode /UseOutlines >>");
  EXPECT_FALSE(catalog->Pages.IsEmpty());
  EXPECT_EQ(catalog->PageMode, Mode::UseOutlines);
  EXPECT_FALSE(warnings.empty());
  EXPECT_EQ("<< /Type /Catalog /Pages 2 0 R /PageMode /UseOutlines >>", Text(catalog->SaveSerialize()));
}

TEST_F(CatalogTest, OpenActionFillsOneMember) {
  const struct {
    const char* value;
    bool destination;
    bool action;
  } cases[] = {
      {"[2 0 R /Fit]", true, false},
      {"3 0 R", true, false}, // a reference to an array, resolved while reading
      {"<< /S /URI /URI (https://example.org) >>", false, true},
      {"4 0 R", false, true},
      {"/Fit", false, false},
      {"(text)", false, false},
      {"5 0 R", false, false},
      {"7 0 R", false, false},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Type /Catalog /Pages 2 0 R /OpenAction ") + c.value + " >>";
    auto catalog = Read(text);
    EXPECT_EQ(c.destination, !catalog->OpenAction_Destination.IsEmpty()) << c.value;
    EXPECT_EQ(c.action, !catalog->OpenAction_Action.IsEmpty()) << c.value;
    // Whatever was taken or not, nothing edited writes the value as read.
    EXPECT_EQ(text, Text(catalog->SaveSerialize())) << c.value;
  }
  EXPECT_TRUE(Read("<< /Pages 2 0 R /OpenAction 3 0 R >>")->OpenAction_Destination.IsIndirect());

  // Set by the program: the action is written when both are set.
  Dictionary_Catalog catalog;
  catalog.OpenAction_Destination = ADP::Memory::SwapablePtr<ADP::Destination>(*doc, Parse("[2 0 R /Fit]"), false);
  ASSERT_FALSE(catalog.OpenAction_Destination.IsEmpty());
  EXPECT_EQ("[2 0 R /Fit]", Text(catalog.SaveSerialize()->dictionary.Get("OpenAction")));
  catalog.OpenAction_Action = ADP::Dictionary_ActionPtr(*doc, RefTo(4), false);
  EXPECT_EQ("4 0 R", Text(catalog.SaveSerialize()->dictionary.Get("OpenAction")));
  EXPECT_EQ(1u, catalog.SaveSerialize()->dictionary.Size() - 1);

  // A read destination replaced by an action set later: the action wins.
  auto read = Read("<< /Pages 2 0 R /OpenAction [2 0 R /Fit] >>");
  read->OpenAction_Action = ADP::Dictionary_ActionPtr(*doc, RefTo(4), false);
  EXPECT_EQ("4 0 R", Text(read->SaveSerialize()->dictionary.Get("OpenAction")));
  // And the other way round: a read action replaced by a destination.
  read = Read("<< /Pages 2 0 R /OpenAction 4 0 R >>");
  read->OpenAction_Destination = ADP::Memory::SwapablePtr<ADP::Destination>(*doc, Parse("[2 0 R /Fit]"), false);
  read->OpenAction_Action.Reset();
  EXPECT_EQ("[2 0 R /Fit]", Text(read->SaveSerialize()->dictionary.Get("OpenAction")));
}

TEST_F(CatalogTest, ViewSettingsByName) {
  const struct {
    const char* key;
    const char* value;
    int32_t number;
  } cases[] = {
      {"PageLayout", "/SinglePage", 0},    {"PageLayout", "/OneColumn", 1},
      {"PageLayout", "/TwoColumnLeft", 2}, {"PageLayout", "/TwoColumnRight", 3},
      {"PageLayout", "/TwoPageLeft", 4},   {"PageLayout", "/TwoPageRight", 5},
      {"PageLayout", "/twopageright", 0},  {"PageLayout", "(TwoPageRight)", 0},
      {"PageMode", "/UseNone", 0},         {"PageMode", "/UseOutlines", 1},
      {"PageMode", "/UseThumbs", 2},       {"PageMode", "/FullScreen", 3},
      {"PageMode", "/UseOC", 4},           {"PageMode", "/UseAttachments", 5},
      {"PageMode", "/Other", 0},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Type /Catalog /Pages 2 0 R /") + c.key + " " + c.value + " >>";
    auto catalog = Read(text);
    const bool layout = std::string(c.key) == "PageLayout";
    EXPECT_EQ(c.number, layout ? static_cast<int32_t>(catalog->PageLayout) : static_cast<int32_t>(catalog->PageMode))
        << text;
    EXPECT_EQ(text, Text(catalog->SaveSerialize())) << text; // unedited: as read, refused names included
  }

  // Set by the program: the default and numbers outside the list write no key.
  Dictionary_Catalog catalog;
  const struct {
    int32_t number;
    const char* written;
  } writes[] = {{0, "<none>"}, {5, "/TwoPageRight"}, {3, "/TwoColumnRight"}, {7, "<none>"}, {-1, "<none>"}};
  for (const auto& w : writes) {
    catalog.PageLayout = static_cast<Layout>(w.number);
    catalog.PageMode = static_cast<Mode>(w.number);
    COS::ObjectPtr written;
    EXPECT_EQ("", CodeOf([&] { written = catalog.SaveSerialize(); })) << w.number;
    ASSERT_TRUE(written);
    EXPECT_EQ(w.written, Text(written->dictionary.Get("PageLayout"))) << w.number;
  }
  catalog.PageMode = Mode::UseOC;
  EXPECT_EQ("/UseOC", Text(catalog.SaveSerialize()->dictionary.Get("PageMode")));
}

TEST_F(CatalogTest, PrivateEntriesSurviveAnEditOfAnotherKey) {
  auto catalog = Read("<< /Zeta 1 /Type /Catalog /Pages 2 0 R /PageMode /UseOutlines /Alpha (x) "
                      "/KembrStdFonts 6 0 R /Mid << /A [1 2] >> >>");
  catalog->PageMode = Mode::UseThumbs;
  EXPECT_EQ("<< /Type /Catalog /Pages 2 0 R /PageMode /UseThumbs /KembrStdFonts 6 0 R /Zeta 1 /Alpha (x) "
            "/Mid << /A [1 2] >> >>",
            Text(catalog->SaveSerialize()));
  // The private standard-font list given by reference is linked unread.
  ASSERT_FALSE(catalog->KembrStdFonts.IsEmpty());
  EXPECT_FALSE(catalog->KembrStdFonts.IsLoaded());
}

TEST_F(CatalogTest, DefaultColourSpacesAndPrivateFontLists) {
  auto catalog = Read("<< /Pages 2 0 R /DefaultGray [/CalGray << /WhitePoint [1 1 1] >>] /DefaultRGB /DeviceRGB "
                      "/DefaultCMYK 9 0 R /KembrSysFonts [] >>");
  ASSERT_FALSE(catalog->DefaultGray.IsEmpty());
  EXPECT_TRUE(catalog->DefaultGray.IsDirect());
  ASSERT_FALSE(catalog->DefaultRGB.IsEmpty());
  EXPECT_TRUE(catalog->DefaultRGB.IsDirect());
  EXPECT_TRUE(catalog->DefaultCMYK.IsIndirect());
  EXPECT_FALSE(catalog->KembrSysFonts.IsEmpty());

  // Written from the members (not as read) they give the same values.
  Dictionary_Catalog fresh;
  fresh.DefaultRGB = catalog->DefaultRGB;
  fresh.DefaultCMYK = catalog->DefaultCMYK;
  EXPECT_EQ("<< /Type /Catalog /DefaultRGB /DeviceRGB /DefaultCMYK 9 0 R >>", Text(fresh.SaveSerialize()));

  // A direct standard-font dictionary without its /Type is not taken, and is
  // still written back.
  warnings.clear();
  auto untyped = Read("<< /Pages 2 0 R /KembrStdFonts << /Fonts [] >> >>");
  EXPECT_TRUE(untyped->KembrStdFonts.IsEmpty());
  EXPECT_EQ("<< /Type /Catalog /Pages 2 0 R /KembrStdFonts << /Fonts [] >> >>", Text(untyped->SaveSerialize()));
}

TEST_F(CatalogTest, ContainerMembersAreTyped) {
  const std::string text = "<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /D >> 4 << /P (A-) >>] >> "
                           "/Dests << /a [2 0 R /Fit] /b << /D [2 0 R /XYZ 0 0 0] >> /c 5 >> /Threads [8 0 R] "
                           "/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX >>] >>";
  auto catalog = Read(text);
  ASSERT_FALSE(catalog->PageLabels.IsEmpty());
  EXPECT_EQ(2u, catalog->PageLabels->Nums.size());
  ASSERT_FALSE(catalog->Dests.IsEmpty());
  EXPECT_EQ(1u, catalog->Dests->items1.size()); // the array
  EXPECT_EQ(1u, catalog->Dests->items2.size()); // the destination dictionary; the number is kept as read
  ASSERT_FALSE(catalog->Threads.IsEmpty());
  ASSERT_EQ(1u, catalog->Threads->size());
  EXPECT_FALSE((*catalog->Threads)[0].IsLoaded());
  ASSERT_FALSE(catalog->OutputIntents.IsEmpty());
  EXPECT_EQ(1u, catalog->OutputIntents->size());
  EXPECT_EQ(text, Text(catalog->SaveSerialize()));

  // A page label tree that cannot be read leaves the member empty; the
  // catalog is still built and the tree written back as read.
  warnings.clear();
  auto bad = Read("<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums 5 >> >>");
  EXPECT_TRUE(bad->PageLabels.IsEmpty());
  EXPECT_FALSE(warnings.empty());
  EXPECT_EQ("<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums 5 >> >>", Text(bad->SaveSerialize()));
}

// Records the classes of the pointers a walk shows.
struct CatalogTestWalker : ADP::TypedWalker {
  void Reach(const ADP::Memory::SwapablePtrBase&, const ADP::TypedOps& ops) override {
    classes.push_back(ADP::TypedClassName(ops.type));
  }
  std::vector<std::string> classes;
};

TEST_F(CatalogTest, WalkShowsEveryMemberPointer) {
  auto catalog = Read("<< /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R /Lang (en) /DefaultRGB /DeviceRGB "
                      "/Threads [] /Private 1 >>");
  CatalogTestWalker walker;
  ADP::WalkTypedMembers(*catalog, walker);
  const std::vector<std::string> expected = {"Dictionary_PageTreeNode", "Array<SwapablePtr<Dictionary_Thread> >",
                                             "Dictionary_Action", "TextString", "ColorSpace"};
  ASSERT_EQ(expected.size(), walker.classes.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(expected[i], walker.classes[i]);
}

TEST_F(CatalogTest, ThroughTheDocument) {
  // A file whose catalog has no /Type: the document builds it, and a saved
  // edit writes /Type, the page tree and the private keys.
  PdfBuilder b;
  b.Add(1, "<< /Pages 2 0 R /PageLayout /OneColumn /Private:Key (kept) >>");
  b.Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  const std::string path = WorkDir("catalog") + "/in.pdf";
  WriteFile(path, b.Build());
  {
    auto document = OpenTypedFile(path);
    const ADP::Dictionary_CatalogPtr& root = document->GetRoot();
    ASSERT_FALSE(root.IsEmpty());
    EXPECT_EQ(Layout::OneColumn, root->PageLayout);
    root.MarkModified();
    const_cast<Dictionary_Catalog&>(*root).PageLayout = Layout::TwoPageLeft;
    document->Save(nullptr);
  }
  auto reopened = OpenTypedFile(path);
  const COS::ObjectPtr written = reopened->GetCOSObject(COS::ObjID(1, 0), false);
  // (Saving adds the file's /Version to the catalog.)
  EXPECT_EQ("/Catalog", Text(written->dictionary.Get("Type")));
  EXPECT_EQ("2 0 R", Text(written->dictionary.Get("Pages")));
  EXPECT_EQ("/TwoPageLeft", Text(written->dictionary.Get("PageLayout")));
  EXPECT_EQ("(kept)", Text(written->dictionary.Get("Private:Key")));
  EXPECT_EQ(Layout::TwoPageLeft, reopened->GetRoot()->PageLayout);
}

} // namespace CatalogTestDetail
} // namespace MUZ
} // namespace Brevanteclor
