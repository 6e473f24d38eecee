// Page dictionaries: which dictionaries are pages (damaged kids without /Type
// included), the content stream alternatives, annotations split into fields
// and other annotations, the user unit, lenient reading of bad entries, the
// written key order, and a page without /Type surviving an edit and a save.
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Bead.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Viewport.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace PageDictionaryTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Page;
using ADP::Dictionary_PagePtr;
using ADP::Document;

struct WarningCapture {
  WarningCapture() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~WarningCapture() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class PageDictionaryTest : public ::testing::Test {
protected:
  // 3: a content stream; 4: an array of content streams; 5: a widget; 6: a
  // text annotation; 7: a bead; 8: a page without /Type; 9: the name /Annot.
  void SetUp() override {
    doc = DocumentWith({{3, PdfBuilder::Stream("", "0 0 m 1 1 l S")},
                        {4, "[3 0 R 3 0 R]"},
                        {5, "<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /FT /Tx /T (a) >>"},
                        {6, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>"},
                        {7, "<< /Type /Bead /R [0 0 1 1] >>"},
                        {8, "<< /Parent 2 0 R /MediaBox [0 0 10 10] >>"},
                        {9, "/Annot"}});
  }
  std::unique_ptr<Dictionary_Page> Read(const std::string& text) {
    return std::make_unique<Dictionary_Page>(*doc, Parse(text));
  }

  std::unique_ptr<Document> doc;
  WarningCapture warnings;
};

TEST_F(PageDictionaryTest, PagesAreToldByTheirTypeOrTheirKeys) {
  const struct {
    const char* dictionary;
    bool page;
  } cases[] = {
      {"<< /Type /Page >>", true},
      {"<< /Type /Page /Kids [] >>", true},
      {"<< /Type /Page /Kids 4 0 R >>", true}, // only direct kids make a node
      {"<< /Type /Page /Kids [8 0 R] >>", false},
      {"<< /Type /Pages /Contents 3 0 R >>", true},
      {"<< /Type /Pages /Kids [] /Count 0 >>", false},
      // Damaged kids without /Type: kids make a node, anything else a page.
      {"<< /Parent 2 0 R /MediaBox [0 0 1 1] >>", true},
      {"<< >>", true},
      {"<< /Type 12 >>", true},
      {"<< /Kids [8 0 R] /Count 1 >>", false},
      {"<< /Type /Annot /Subtype /Text >>", false},
      {"<< /Type 9 0 R >>", false}, // a reference to the name /Annot
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.page ? "" : Code(ERR_INCONSISTENCY), CodeOf([&] { Read(c.dictionary); })) << c.dictionary;
    for (bool check : {false, true}) {
      EXPECT_EQ(c.page, !Dictionary_PagePtr(*doc, Parse(c.dictionary), check).IsEmpty()) << c.dictionary;
    }
  }
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("[1 2]"); }));
  // References: bound unread without the check, tested with it.
  EXPECT_FALSE(Dictionary_PagePtr(*doc, RefTo(8), true).IsEmpty());
  EXPECT_TRUE(Dictionary_PagePtr(*doc, RefTo(2), true).IsEmpty()); // the page tree root
  Dictionary_PagePtr blind(*doc, RefTo(2), false);
  ASSERT_FALSE(blind.IsEmpty());
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { blind->UserUnit; }));
}

TEST_F(PageDictionaryTest, NewPageIsWrittenWithTypeFirst) {
  Dictionary_Page page;
  EXPECT_EQ("<< /Type /Page >>", Text(page.SaveSerialize()));
  page.UserUnit = 0.5;
  page.Rotate = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(90));
  page.VP = ADP::Memory::SwapablePtr<ADP::Array<ADP::Memory::SwapablePtr<ADP::Dictionary_Viewport>>>(*doc, Parse("[]"),
                                                                                                     false);
  page.Parent = ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>(*doc, RefTo(2), false);
  EXPECT_EQ("<< /Type /Page /Parent 2 0 R /Rotate 90 /UserUnit 0.5 /VP [] >>", Text(page.SaveSerialize()));
  // Both content members set: one /Contents, holding the array.
  page.Contents_Stream = ADP::Memory::SwapablePtr<ADP::Stream>(*doc, RefTo(3), false);
  page.Contents_Array =
      ADP::Memory::SwapablePtr<ADP::Array<ADP::Memory::SwapablePtr<ADP::Stream>>>(*doc, RefTo(4), false);
  EXPECT_EQ("<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Rotate 90 /UserUnit 0.5 /VP [] >>",
            Text(page.SaveSerialize()));
}

TEST_F(PageDictionaryTest, KeysAreWrittenInTableOrderThenTheOthers) {
  auto page = Read("<< /Foo 1 /Rotate 45 /MediaBox [0 0 10 10] /Tabs /Q /Type /Page /Parent 2 0 R >>");
  EXPECT_EQ(45, page->Rotate->value);
  EXPECT_EQ("Q", page->Tabs->text);
  EXPECT_EQ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Rotate 45 /Tabs /Q /Foo 1 >>",
            Text(page->SaveSerialize()));
  // /Type /Pages with /Contents stays as read; a page read without /Type is
  // written without it (rewriting an unedited page changes nothing).
  EXPECT_EQ("<< /Type /Pages /Contents 3 0 R >>", Text(Read("<< /Contents 3 0 R /Type /Pages >>")->SaveSerialize()));
  EXPECT_EQ("<< /MediaBox [0 0 1 1] >>", Text(Read("<< /MediaBox [0 0 1 1] >>")->SaveSerialize()));
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(PageDictionaryTest, ContentsIsAStreamOrAnArray) {
  const struct {
    const char* contents;
    bool stream, array, indirect;
  } cases[] = {
      {"3 0 R", true, false, true},    {"[3 0 R 3 0 R]", false, true, false}, {"4 0 R", false, true, true},
      {"99 0 R", false, false, false}, {"12", false, false, false},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Type /Page /Contents ") + c.contents + " >>";
    auto page = Read(text);
    EXPECT_EQ(c.stream, !page->Contents_Stream.IsEmpty()) << text;
    EXPECT_EQ(c.array, !page->Contents_Array.IsEmpty()) << text;
    if (c.stream) {
      EXPECT_EQ(c.indirect, page->Contents_Stream.IsIndirect()) << text;
    }
    if (c.array) {
      EXPECT_EQ(c.indirect, page->Contents_Array.IsIndirect()) << text;
    }
    EXPECT_EQ(text, Text(page->SaveSerialize())); // a value no member took is kept as read
  }
  auto page = Read("<< /Type /Page /Contents [3 0 R 3 0 R] >>");
  ASSERT_EQ(2u, page->Contents_Array->size());
  EXPECT_TRUE((*page->Contents_Array)[1].IsIndirect());
  EXPECT_FALSE((*page->Contents_Array)[1].IsLoaded());
}

TEST_F(PageDictionaryTest, AnnotationsAreFieldsOrOtherAnnotations) {
  auto page = Read(
      "<< /Type /Page /Annots [5 0 R 6 0 R null 99 0 R << /T (direct) >> << /Subtype /Link /Rect [0 0 1 1] >>] >>");
  ASSERT_FALSE(page->Annots.IsEmpty());
  const auto& annots = *page->Annots;
  ASSERT_EQ(6u, annots.size());
  const struct {
    bool field, annotation;
  } expected[] = {{true, false}, {false, true}, {false, false}, {false, false}, {true, false}, {false, true}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(expected[i].field, !annots[i].first.IsEmpty()) << i;
    EXPECT_EQ(expected[i].annotation, !annots[i].second.IsEmpty()) << i;
  }
  // The widget is a field; references are bound, not built.
  EXPECT_TRUE(annots[0].first.IsIndirect());
  EXPECT_FALSE(annots[0].first.IsLoaded());
  EXPECT_EQ(1, annots[0].first->IsWidget);
  EXPECT_EQ(0, annots[4].first->IsWidget);
  EXPECT_EQ(
      "<< /Type /Page /Annots [5 0 R 6 0 R null 99 0 R << /T (direct) >> << /Subtype /Link /Rect [0 0 1 1] >>] >>",
      Text(page->SaveSerialize()));
  // A direct annotation that cannot be built costs the typed list, not the
  // page: the array is kept as read.
  warnings.texts.clear();
  auto damaged = Read("<< /Type /Page /Annots [5 0 R << /Subtype /Link /Rect (x) >>] /Rotate 90 >>");
  EXPECT_EQ(90, damaged->Rotate->value);
  EXPECT_FALSE(warnings.texts.empty());
  EXPECT_EQ("<< /Type /Page /Rotate 90 /Annots [5 0 R << /Subtype /Link /Rect (x) >>] >>",
            Text(damaged->SaveSerialize()));
}

TEST_F(PageDictionaryTest, ListsAndNumbersAreReadLeniently) {
  auto page = Read("<< /Type /Page /B [null 7 0 R] /UserUnit 2 /Dur 1.5 >>");
  ASSERT_EQ(2u, page->B->size());
  EXPECT_TRUE((*page->B)[0].IsEmpty());
  EXPECT_TRUE((*page->B)[1].IsIndirect());
  EXPECT_EQ(2.0, page->UserUnit);
  EXPECT_EQ("<< /Type /Page /B [null 7 0 R] /Dur 1.5 /UserUnit 2 >>", Text(page->SaveSerialize()));
  page->UserUnit = 1.0;
  EXPECT_EQ("<< /Type /Page /B [null 7 0 R] /Dur 1.5 >>", Text(page->SaveSerialize()));

  // Bad optional entries do not cost the page: each is kept as read and
  // warned about.
  const char* const bad[] = {"/UserUnit /Big", "/MediaBox [0 0 10]", "/Rotate (90)", "/Annots 12"};
  for (const char* entry : bad) {
    warnings.texts.clear();
    const std::string text = std::string("<< /Type /Page ") + entry + " >>";
    std::unique_ptr<Dictionary_Page> read;
    EXPECT_EQ("", CodeOf([&] { read = Read(text); })) << text;
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(1.0, read->UserUnit) << text;
    EXPECT_TRUE(read->MediaBox.IsEmpty()) << text;
    EXPECT_FALSE(warnings.texts.empty()) << text;
    EXPECT_EQ(text, Text(read->SaveSerialize()));
  }
  // A box given by reference is bound and fails only when used.
  auto boxed = DocumentWith({{3, "[0 0 10]"}});
  Dictionary_Page lazy(*boxed, Parse("<< /Type /Page /MediaBox 3 0 R >>"));
  ASSERT_FALSE(lazy.MediaBox.IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { lazy.MediaBox->left; }));

  // /Metadata and /Thumb are bound unread, like the other references: a
  // metadata reference to another kind of stream shows only when used, and
  // a thumbnail is any stream.
  Dictionary_Page streams(*doc, Parse("<< /Type /Page /Thumb 3 0 R /Metadata 3 0 R >>"));
  ASSERT_TRUE(streams.Metadata.IsIndirect());
  EXPECT_NE("", CodeOf([&] { streams.Metadata->GetData(); }));
  ASSERT_TRUE(streams.Thumb.IsIndirect());
  EXPECT_EQ("0 0 m 1 1 l S", streams.Thumb->GetData());
  EXPECT_EQ("<< /Type /Page /Thumb 3 0 R /Metadata 3 0 R >>", Text(streams.SaveSerialize()));
}

// A page read for its geometry has the boxes, rotation, user unit and
// parent a whole read gives, warns as a whole read does about them, and
// builds nothing else: no resources, contents or annotations are resolved.
TEST_F(PageDictionaryTest, GeometryReadGivesTheBoxesAndBuildsNothingElse) {
  const char* const pages[] = {
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /CropBox [10 10 90 90] /Rotate 90 /UserUnit 2 "
      "/Resources << /Font << /F1 7 0 R >> >> /Contents 3 0 R /Annots [5 0 R 6 0 R] >>",
      "<< /Parent 2 0 R /MediaBox [0 0 10 10] >>",
      "<< /Type /Page /MediaBox [0 0 10] /Rotate (90) /UserUnit /Big /Annots 12 >>",
      "<< /Type /Page /MediaBox 3 0 R /Contents 4 0 R >>",
  };
  for (const char* text : pages) {
    SCOPED_TRACE(text);
    warnings.texts.clear();
    auto whole = Read(text);
    std::vector<std::string> wholeWarnings;
    for (const std::string& w : warnings.texts)
      if (w.find("/MediaBox") != std::string::npos || w.find("/Rotate") != std::string::npos ||
          w.find("/UserUnit") != std::string::npos)
        wholeWarnings.push_back(w);
    warnings.texts.clear();
    std::unique_ptr<Dictionary_Page> geometry(Dictionary_Page::ReadGeometry(*doc, Parse(text)));
    ASSERT_TRUE(geometry);
    EXPECT_EQ(wholeWarnings, warnings.texts);
    EXPECT_TRUE(whole->Parent == geometry->Parent);
    EXPECT_TRUE(whole->MediaBox == geometry->MediaBox ||
                (whole->MediaBox && geometry->MediaBox &&
                 Text(whole->MediaBox->SaveSerialize()) == Text(geometry->MediaBox->SaveSerialize())));
    EXPECT_EQ(whole->CropBox.IsEmpty(), geometry->CropBox.IsEmpty());
    if (whole->CropBox && geometry->CropBox) {
      EXPECT_EQ(Text(whole->CropBox->SaveSerialize()), Text(geometry->CropBox->SaveSerialize()));
    }
    EXPECT_EQ(whole->Rotate.IsEmpty(), geometry->Rotate.IsEmpty());
    if (whole->Rotate && geometry->Rotate) {
      EXPECT_EQ(whole->Rotate->value, geometry->Rotate->value);
    }
    EXPECT_EQ(whole->UserUnit, geometry->UserUnit);
    EXPECT_TRUE(geometry->Resources.IsEmpty());
    EXPECT_TRUE(geometry->Contents_Stream.IsEmpty());
    EXPECT_TRUE(geometry->Annots.IsEmpty());
    // Its own key list: what it read is what it would write back, the rest as read.
    EXPECT_EQ(&Dictionary_Page::GeometryTable(), &geometry->GetKeyTable());
    EXPECT_EQ(Text(whole->SaveSerialize()).size(), Text(geometry->SaveSerialize()).size());
  }
  EXPECT_EQ(Code(ERR_INCONSISTENCY),
            CodeOf([&] { delete Dictionary_Page::ReadGeometry(*doc, Parse("<< /Type /Pages /Kids [] >>")); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { delete Dictionary_Page::ReadGeometry(*doc, Parse("[0 0 1 1]")); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { delete Dictionary_Page::ReadGeometry(*doc, nullptr); }));
}

TEST(PageDictionaryFileTest, PageWithoutTypeSurvivesAnEditAndASave) {
  // A page tree whose only kid lost its /Type: the page is found, edited
  // through its class and written back whole.
  PdfBuilder builder;
  builder.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  builder.Add(3, "<< /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /PieceInfo << /Ours << /Private 1 >> >> >>");
  builder.Add(4, PdfBuilder::Stream("", "0 0 m 200 100 l S"));
  const std::string folder = WorkDir("page-without-type");
  const std::string path = folder + "/in.pdf";
  WriteFile(path, builder.Build());
  {
    auto doc = OpenTypedFile(path);
    Dictionary_PagePtr page(*doc, RefTo(3), true);
    ASSERT_FALSE(page.IsEmpty());
    EXPECT_TRUE(page->Contents_Stream.IsIndirect());
    page.MarkModified();
    page->Rotate = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(90));
    doc->SetFullSave();
    doc->Save(nullptr);
  }
  // qpdf ends with 3 (warnings) for the page it finds without /Type.
  std::string check;
  const int checked = AdpTestSupport::Run("qpdf --check '" + path + "'", &check);
  EXPECT_TRUE(checked == 0 || checked == 3) << check;
  std::string json;
  const int listed = AdpTestSupport::Run("qpdf --json --json-key=pages '" + path + "'", &json);
  ASSERT_TRUE(listed == 0 || listed == 3);
  EXPECT_NE(std::string::npos, json.find("\"object\": \"3 0 R\"")) << json;
  auto reopened = OpenTypedFile(path);
  const COS::ObjectPtr stored = reopened->GetCOSObject(COS::ObjID(3, 0), false);
  ASSERT_TRUE(stored);
  EXPECT_EQ("<< /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Rotate 90 /PieceInfo << /Ours << "
            "/Private 1 >> >> >>",
            Text(stored));
}

} // namespace PageDictionaryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
