// The document core: library start and stop, collecting the page list from
// damaged and hostile trees, the content cache, and undo and redo across the
// page list, the objects and the contents.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/adp/Date.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Initialization.h"
#include "tests/common/StopMonitor.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// Starting and stopping the library is counted. Two successful Initialize calls need two
// UnInitialize calls, and the settings of the call that took the count up from zero stay in force
// until the last stop. Failures come back as a return value, and an empty one means success.
TEST(DalInitialization, CountedStartAndStopKeepTheFirstSettings) {
  // The test environment has the object model started; these calls count on top.
  ASSERT_FALSE(DAL::IsInitialized());
  // With nothing started the getters still answer, with defaults: sRGB for device RGB and device
  // colour spaces in use.
  EXPECT_EQ(DAL::GetDeviceRGBCS(), DAL::ColorSpaceSRGB);
  EXPECT_TRUE(DAL::GetUseDeviceCS());
  // This call decides the settings. Gray22 is read back below, and the last argument, false, is
  // the opposite of the default, so its effect can be seen.
  ASSERT_TRUE(DAL::Initialize({}, L"", nullptr, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB, DAL::ColorSpaceCMYK, false)
                  .empty());
  // The nested call succeeds although it asks for another gray space, another RGB space and the
  // opposite flag. None of the three may show through in the getters.
  ASSERT_TRUE(
      DAL::Initialize({}, L"", nullptr, DAL::ColorSpaceGray18, DAL::ColorSpaceAdobeRGB, DAL::ColorSpaceCMYK, true)
          .empty());
  // sRGB is also the default, so this line only rules out AdobeRGB from the nested call. The gray
  // space and the flag below are what tell the nested call's values from those of the first.
  EXPECT_EQ(DAL::GetDeviceRGBCS(), DAL::ColorSpaceSRGB);
  EXPECT_EQ(DAL::GetDeviceGrayCS(), DAL::ColorSpaceGray22);
  EXPECT_FALSE(DAL::GetUseDeviceCS());
  EXPECT_TRUE(DAL::UnInitialize().empty());
  // The count went from two to one, so the library is still running. Only the next stop brings it
  // to zero.
  EXPECT_TRUE(DAL::IsInitialized());
  EXPECT_TRUE(DAL::UnInitialize().empty());
  EXPECT_FALSE(DAL::IsInitialized());
  // A stop without a matching start is reported as an error and does not take the count below
  // zero.
  EXPECT_EQ(CodeOf(DAL::UnInitialize()), "MUZ::ERR_NOT_INITIALIZED");
}

// The widths serve as page names throughout these tests. Here they must rise from 101 to 105
// across both leaves, which shows that the first leaf is read to its end before the second begins.
TEST(DalCore, PagesOfNestedNodesComeInDepthFirstKidsOrder) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 104, 105}));
}

// Trees that must open without looping, without trusting /Count and without
// listing a page twice.
TEST(DalCore, DamagedTreesOpenWithTheReachablePages) {
  // One damaged tree: the objects that replace or add to the common ones, and the page widths
  // expected in reading order. The catalog and pages 100 to 103 are added to each case by the loop
  // below.
  struct Case {
    const char* name;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    std::vector<int> widths;
  };
  // Take the first case: the root 2 leads to node 3, whose first kid is the root again and is
  // passed over. Page 101 follows, then page 100 from the root, giving 201, 200. Pages are found
  // through /Kids alone: in the "absurd count" case page 101 names the null object 3 as its parent
  // and is still listed.
  const std::vector<Case> cases = {
      {"kid leads back to the root",
       {{2, "<< /Type /Pages /Kids [3 0 R 100 0 R] /Count 2 >>"},
        {3, "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 101 0 R] /Count 1 >>"}},
       {201, 200}},
      {"node listed twice",
       {{2, "<< /Type /Pages /Kids [3 0 R 3 0 R 100 0 R] /Count 3 >>"},
        {3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R] /Count 1 >>"}},
       {201, 200}},
      {"absurd count", {{2, "<< /Type /Pages /Kids [100 0 R 101 0 R] /Count 2147483647 >>"}, {3, "null"}}, {200, 201}},
      {"kid that is neither page nor node",
       {{2, "<< /Type /Pages /Kids [100 0 R 3 0 R 42 101 0 R] /Count 2 >>"}, {3, "(text)"}},
       {200, 201}},
      {"empty nodes before page 1",
       {{2, "<< /Type /Pages /Kids [3 0 R 4 0 R 101 0 R] /Count 1 >>"},
        {3, "<< /Type /Pages /Kids [] /Count 0 >>"},
        {4, "<< /Type /Pages /Kids [5 0 R 100 0 R] /Count 0 >>"},
        {5, "<< /Type /Pages /Kids [] /Count 7 >>"}},
       {200, 201}},
      {"kid leading back to the root after page 1",
       {{2, "<< /Type /Pages /Kids [100 0 R 3 0 R 103 0 R] /Count 3 >>"},
        {3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R 2 0 R 102 0 R] /Count 2 >>"}},
       {200, 201, 202, 203}},
      {"subtree listed twice after page 1",
       {{2, "<< /Type /Pages /Kids [3 0 R 100 0 R 3 0 R 103 0 R] /Count 9 >>"},
        {3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R 102 0 R] /Count 2 >>"}},
       {201, 202, 200, 203}},
      {"kids that are neither page nor node in a node",
       {{2, "<< /Type /Pages /Kids [4 0 R 100 0 R 42 3 0 R] /Count 2 >>"},
        {3, "<< /Type /Pages /Kids [(text) 101 0 R] /Count 1 >>"},
        {4, "(text)"}},
       {200, 201}},
      // Writers that leave /Type out of their nodes: every reader still
      // finds the pages.
      {"nodes without a usable /Type",
       {{2, "<< /Kids [3 0 R 101 0 R] /Count 2 >>"}, {3, "<< /Type (Pages) /Parent 2 0 R /Kids [100 0 R] /Count 1 >>"}},
       {200, 201}},
      {"a count that says less than the kids hold",
       {{2, "<< /Type /Pages /Kids [3 0 R 102 0 R 103 0 R] /Count 1 >>"},
        {3, "<< /Type /Pages /Kids [100 0 R 101 0 R] /Count 1 >>"}},
       {200, 201, 202, 203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    for (const auto& object : c.objects)
      b.Add(object.first, object.second);
    // Each page is 100 wider than its object number, so 201 in an expected list means object 101.
    // All four pages exist in each file, but one that no kids array reaches must stay out of the
    // list, as 102 and 103 do in the first case.
    b.Add(100, PageObject(2, 200));
    b.Add(101, PageObject(3, 201));
    b.Add(102, PageObject(3, 202));
    b.Add(103, PageObject(2, 203));
    const std::string bytes = b.Build();
    std::string path;
    DAL::Document::Ptr document;
    // CodeOf gives an empty string when nothing is thrown, so this asserts that the damaged file
    // opens without an error.
    ASSERT_EQ(CodeOf([&] { document = OpenDocument(bytes, path); }), "");
    EXPECT_EQ(Widths(*document), c.widths);
    // Read as far as each page asked for, the list is the same.
    std::string refused;
    // A second document is opened from the same bytes because the first has already listed its
    // pages. The walk must end with the code that GetPage gives for a number beyond the last page.
    EXPECT_EQ(WidthsOneByOne(*OpenDocument(bytes, path), refused), c.widths);
    EXPECT_EQ(refused, "MUZ::ERR_WRONG_PARAM");
    // So is the number of the last page, asked before anything read on.
    const DAL::Document::Ptr fresh = OpenDocument(bytes, path);
    // The last page is looked up in yet another document so that `fresh` has not been asked for a
    // page yet. Only the object number is carried over, which works because both documents come
    // from the same bytes.
    const DAL::Page::Ptr last = OpenDocument(bytes, path)->GetPage(static_cast<uint32_t>(c.widths.size()));
    const ADP::Dictionary_PagePtr dictionary(
        fresh->GetCore()->GetDocument().GetObjectPtr(last->GetDictionary().GetObjID()));
    // The page is built straight from its dictionary, not fetched by number, so GetPageNo has to
    // find its place by reading the tree. For a page that stands last the answer equals the page
    // count.
    EXPECT_EQ(std::make_shared<DAL::Page>(fresh->GetCore(), dictionary)->GetPageNo(), c.widths.size());
    EXPECT_EQ(fresh->GetPagesCount(), c.widths.size());
    // A complete count needs the whole tree, so after GetPagesCount nothing may be left to read.
    EXPECT_TRUE(fresh->GetCore()->AreAllPagesRead());
  }
}

// The tree is a plain chain without loops, so only the bound on depth can refuse it. The error
// must come from opening the document, since no page is asked for here.
TEST(DalCore, TreeDeeperThanTheBoundIsAStructureError) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  const COS::ObjNo depth = static_cast<COS::ObjNo>(DAL::Core::MaxPageTreeDepth + 5);
  // Node n has the single kid n + 1. The nodes take the numbers 2 to 1 + depth, and the last of
  // them points at 2 + depth, which is the page added after the loop.
  for (COS::ObjNo n = 2; n < 2 + depth; ++n)
    b.Add(n, "<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1 >>");
  b.Add(2 + depth, PageObject(1 + depth, 300));
  std::string path;
  EXPECT_EQ(CodeOf([&] { OpenDocument(b.Build(), path); }), "MUZ::ERR_PDF_STRUCTURE");
}

// The cache keeps ten contents when it is trimmed, but only those nobody else holds can go. The
// limit is therefore a soft one: with enough holders the cache stays above it.
TEST(DalCore, ContentCacheSharesOneContentPerPageAndTrimsUnusedOnes) {
  std::vector<int> widths;
  for (int i = 0; i < 12; ++i)
    widths.push_back(300 + i);
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument(widths), path);
  const DAL::Core::Ptr core = document->GetCore();
  // This pointer is kept to the end of the test, and that is what protects page 1 from the
  // trimming below.
  const DAL::Content::Ptr first = core->GetContent(core->GetPages()[0]);
  // Asking again must give the same object, not an equal one. Two contents for one page would let
  // edits made through one be missed by the other.
  EXPECT_EQ(core->GetContent(core->GetPages()[0]), first);
  EXPECT_TRUE(core->ContentExists(core->GetPages()[0]));
  EXPECT_FALSE(core->ContentExists(core->GetPages()[1]));
  EXPECT_EQ(CodeOf([&] { core->GetContent(ADP::Dictionary_PagePtr()); }), "MUZ::ERR_WRONG_PARAM");
  // The returned pointers are dropped at once, so the cache is the only holder of these ten. With
  // the one held above that makes eleven.
  for (size_t i = 1; i < 11; ++i)
    core->GetContent(core->GetPages()[i]);
  ASSERT_EQ(core->GetContentCount(), 11u);
  // The first is held here: the next unused one goes instead.
  core->ReleaseContents();
  // Eleven contents are one over the limit, so exactly one goes. The oldest is in use, and the
  // choice falls on page 2, the oldest that is free.
  EXPECT_EQ(core->GetContentCount(), 10u);
  EXPECT_TRUE(core->ContentExists(core->GetPages()[0]));
  EXPECT_FALSE(core->ContentExists(core->GetPages()[1]));
  // All held elsewhere: nothing goes.
  std::vector<DAL::Content::Ptr> held;
  // This makes the content of page 2 anew, adds that of page 12 for the first time and takes the
  // other ten from the cache, so the cache now has twelve.
  for (size_t i = 0; i < 12; ++i)
    held.push_back(core->GetContent(core->GetPages()[i]));
  core->ReleaseContents();
  EXPECT_EQ(core->GetContentCount(), 12u);
}

// A form's content belongs to the form object and not to a page that draws it. An edit made
// through one pointer is thus the edit of every place where the form is drawn.
TEST(DalCore, FormXObjectDrawnOnTwoPagesHasOneContent) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /Resources << /XObject << /X 5 0 R >> >> >>");
  b.Add(3, PageObject(2, 300, "/Contents 6 0 R"));
  b.Add(4, PageObject(2, 301, "/Contents 6 0 R"));
  b.Add(5, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S"));
  b.Add(6, PdfBuilder::Stream("", "/X Do"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  ADP::Document& typed = core->GetDocument();
  // Two separate lookups of object 5 stand for two pages reaching the same form. The cache has to
  // recognise the object behind the pointers, or there would be two contents for one stream.
  const ADP::Stream_XObject_FormPtr first(typed.GetObjectPtr(COS::ObjID(5, 0)));
  const ADP::Stream_XObject_FormPtr second(typed.GetObjectPtr(COS::ObjID(5, 0)));
  const DAL::Content::Ptr content = core->GetContent(first);
  EXPECT_EQ(core->GetContent(second), content);
  EXPECT_TRUE(core->ContentExists(second));
  // The form's stream holds m, l and S. The deletion below takes the S away, and the saved file
  // must read back with two operators.
  EXPECT_EQ(content->GetOperators().size(), 3u);
  content->DeleteOperator(std::prev(content->GetOperators().end()));
  document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(path));
  const DAL::Document::Ptr again = OpenDocumentFile(path);
  const ADP::Stream_XObject_FormPtr reread(again->GetCore()->GetDocument().GetObjectPtr(COS::ObjID(5, 0)));
  EXPECT_EQ(again->GetCore()->GetContent(reread)->GetOperators().size(), 2u);
}

// The outline objects 5 to 7 are in each file, but they count only where the catalog refers to
// them. That is why the first and third cases expect none.
TEST(DalCore, OutlineCountAndOpenAction) {
  struct Case {
    const char* catalogExtra;
    size_t outlines;
    bool action;
  };
  const std::vector<Case> cases = {
      {"", 0, false},
      {"/OpenAction [3 0 R /Fit] /Outlines 5 0 R", 2, false},
      {"/OpenAction << /S /URI /URI (https://example.org/) >>", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalogExtra);
    PdfBuilder b;
    b.Add(1, std::string("<< /Type /Catalog /Pages 2 0 R ") + c.catalogExtra + " >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, PageObject(2, 300));
    b.Add(5, "<< /Type /Outlines /First 6 0 R /Last 7 0 R /Count 2 >>");
    b.Add(6, "<< /Title (a) /Parent 5 0 R /Next 7 0 R /Dest [3 0 R /Fit] >>");
    b.Add(7, "<< /Title (b) /Parent 5 0 R /Prev 6 0 R /Dest [3 0 R /Fit] >>");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    EXPECT_EQ(document->GetOutlinesNum(), c.outlines);
    // /OpenAction may hold a destination array or an action dictionary. The array in the second
    // case gives no action here, and only the dictionary in the third does.
    EXPECT_EQ(static_cast<bool>(document->GetOpenAction()), c.action);
  }
}

// Both fields are added after a single snapshot, so one undo must take back the fields together
// with the form that was made for them.
TEST(DalCore, AddFormFieldMakesTheFormOnceAndUndoTakesItBack) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  const DAL::Core::Ptr core = document->GetCore();
  document->TakeSnapshot();
  // The first round finds no form in the catalog and has one made. The second must add to that
  // form, so that two fields stand in one dictionary.
  for (int i = 0; i < 2; ++i) {
    ADP::Dictionary_InteractiveForm_FieldPtr field(new ADP::Dictionary_InteractiveForm_Field());
    core->GetDocument().AddNewObject(field);
    core->AddFormFieldADP(field);
  }
  ASSERT_TRUE(core->GetCatalog()->AcroForm);
  // The form has to be an object of its own, not a dictionary written inside the catalog.
  EXPECT_TRUE(core->GetCatalog()->AcroForm.IsIndirect());
  EXPECT_EQ(core->GetCatalog()->AcroForm->Fields.size(), 2u);
  EXPECT_EQ(CodeOf([&] { core->AddFormFieldADP(ADP::Dictionary_InteractiveForm_FieldPtr()); }), "MUZ::ERR_WRONG_PARAM");
  document->Undo(true);
  EXPECT_FALSE(core->GetCatalog()->AcroForm);
  // The form is brought back before the save, so the file that qpdf checks contains objects that
  // went through both undo and redo.
  document->Redo();
  document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(path));
}

// Setting and removing the security handler each report by their result whether they did anything.
// A document takes a handler only while it has none, and has one to remove only while it is
// encrypted.
TEST(DalCore, IdentifiersAndTheChoiceOfSecurityHandler) {
  std::string path;
  PdfBuilder b = PdfBuilder();
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, PageObject(2, 300));
  b.trailer += " /ID [<00112233445566778899aabbccddeeff> <ffeeddccbbaa99887766554433221100>]";
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  std::string first, second;
  document->GetID(first, second);
  // The 32 hexadecimal digits in the trailer are 16 bytes. GetID gives the bytes and not the
  // digits, so the second byte of the first identifier is 0x11.
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(static_cast<unsigned char>(first[1]), 0x11);
  // Plain char may be signed, and 0xff would then compare as -1. The cast makes the comparison one
  // of byte values.
  EXPECT_EQ(static_cast<unsigned char>(second[0]), 0xff);
  EXPECT_FALSE(document->IsEncrypted());
  // Nothing is encrypted yet, so there is nothing to remove. The answer is false and not an error.
  EXPECT_FALSE(document->RemoveSecurityHandler());
  const auto handler = std::make_shared<COS::StandardSecurityHandler>("user", "owner", 0xFFFFFFFC, true, true, true,
                                                                      COS::SecurityHandler::KeyLength128);
  EXPECT_TRUE(document->SetSecurityHandler(handler));
  // A handler is already in place, so the second call is turned down even though it brings the
  // same one.
  EXPECT_FALSE(document->SetSecurityHandler(handler));
  EXPECT_TRUE(document->IsEncrypted());
  EXPECT_TRUE(document->IsModified());
  document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(path, nullptr, "user"));
  std::string info;
  AdpTestSupport::Run("qpdf --password=user --show-encryption '" + path + "'", &info);
  // qpdf names the kind of password it was given. The line shows that "user" opened the file in
  // the user's role, so the two passwords did not change places on the way to the file.
  EXPECT_NE(info.find("Supplied password is user password"), std::string::npos) << info;

  PdfBuilder old;
  // The header alone makes this a version 1.0 file. It opens as usual, and only the question for
  // identifiers is refused because of the version.
  old.header = "%PDF-1.0\n";
  old.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  old.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  old.Add(3, PageObject(2, 300));
  const DAL::Document::Ptr ancient = OpenDocument(old.Build(), path);
  EXPECT_EQ(CodeOf([&] { ancient->GetID(first, second); }), "MUZ::ERR_PDF_INCOMPATIBLE_VERSION");
}

// A limit of zero turns undo off altogether: a snapshot reports no steps, and undo and redo are
// errors. With a limit above zero the oldest step gives way when a new one would exceed it.
TEST(DalCore, UndoOffAndUndoLimit) {
  std::string path;
  const DAL::Document::Ptr off = OpenDocument(FlatDocument({300, 301}), path, 0);
  EXPECT_EQ(off->TakeSnapshot(), 0u);
  EXPECT_EQ(CodeOf([&] { off->Undo(true); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(CodeOf([&] { off->Redo(); }), "MUZ::ERR_INCONSISTENCY");

  // Two pages and four insertions make six pages, but the limit of three leaves only the last
  // three steps. Undoing them all therefore stops at three pages and not at the original two.
  const DAL::Document::Ptr limited = OpenDocument(FlatDocument({300, 301}), path, 3);
  for (int i = 0; i < 4; ++i) {
    limited->TakeSnapshot();
    limited->AddPage(1);
  }
  EXPECT_EQ(limited->GetUndoSteps(), 3u);
  EXPECT_EQ(limited->GetPagesCount(), 6u);
  // Three steps back; the first insertion stays, its step was dropped.
  while (limited->GetUndoSteps() > 0)
    limited->Undo(true);
  EXPECT_EQ(limited->GetPagesCount(), 3u);
  // Each of the three undos was called with true and left a redo step behind.
  EXPECT_EQ(limited->GetRedoSteps(), 3u);
}

// Undo returns the number of undo steps still left, and Redo the number of redo steps still left.
// Undo's argument decides whether the undone change can be redone.
TEST(DalCore, UndoRedoAndAChangeAfterUndoVoidsRedo) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300, 301, 302}), path);
  document->TakeSnapshot();
  document->AddPage(2);
  document->TakeSnapshot();
  document->MovePage(1, 3);
  const std::vector<int> after = Widths(*document);
  // The list starts as 300, 301, 302. Inserting at 2 gives 300, 612, 301, 302, where 612 is the
  // new page's default width. Moving page 1 to place 3 then gives 612, 301, 300, 302.
  EXPECT_EQ(after, (std::vector<int>{612, 301, 300, 302}));

  // Two snapshots were taken, so one step is left after the first undo.
  EXPECT_EQ(document->Undo(true), 1u);
  EXPECT_EQ(Widths(*document), (std::vector<int>{300, 612, 301, 302}));
  EXPECT_EQ(document->GetRedoSteps(), 1u);
  EXPECT_EQ(document->Redo(), 0u); // no redo step left
  EXPECT_EQ(Widths(*document), after);

  // Undone with false, the move is gone for good and leaves no redo step. The undo after it,
  // called with true, leaves exactly one.
  document->Undo(false);
  EXPECT_EQ(document->GetRedoSteps(), 0u);
  document->Undo(true);
  EXPECT_EQ(Widths(*document), (std::vector<int>{300, 301, 302}));
  EXPECT_EQ(document->GetRedoSteps(), 1u);
  // A change recorded now makes the redo step meaningless.
  document->DeletePage(1, false);
  // The deletion was made without a snapshot before it, and it still voids the redo step. Redoing
  // onto a page list that has changed meanwhile would restore a state that no longer fits.
  EXPECT_EQ(document->GetRedoSteps(), 0u);
  EXPECT_EQ(CodeOf([&] { document->Redo(); }), "MUZ::ERR_INCONSISTENCY");
}

// A page's content read ahead (its text taken under the lock, parsed off it)
// is the content the cache would make: the same operators, shared as the
// page's one content, undoable; a content cached meanwhile wins. Trimmed
// contents can be handed out instead of freed.
// The kinds of a content's operators, in order.
std::vector<ADP::Content::OperatorType> Kinds(const DAL::Content& content) {
  std::vector<ADP::Content::OperatorType> kinds;
  // Only the types are collected, not the operands, and an operator that has been deleted appears
  // in the list as OP_Null.
  for (const ADP::Content::Operator* op : content.GetOperators())
    kinds.push_back(op->GetType());
  return kinds;
}

TEST(DalCore, AContentReadAheadIsTheOneTheCacheWouldMake) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>");
  // The operands of the second stream's first operator begin in the first.
  b.Add(4, PdfBuilder::Stream("", "q 1 0 0 1 10 10 cm 0 0"));
  // The moveto is split over the two streams: "0 0" ends the first and "m" begins this one. Parsed
  // one by one, the streams would leave m without operands, so the page's text has to be joined
  // before parsing.
  b.Add(5, PdfBuilder::Stream("", "m 50 50 l S BT /F1 9 Tf (a) Tj ET Q"));
  b.Add(6, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 7 0 R >>");
  b.Add(7, PdfBuilder::Stream("", "0 0 10 10 re f"));
  const std::string bytes = b.Build();
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  // This second document opens the same file and is never given a content read ahead. It supplies
  // the ordinary reading that the adopted content is compared with.
  const DAL::Document::Ptr plain = OpenDocumentFile(path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = core->GetPages()[0];
  ADP::Content::Operators parsed;
  // ParseText needs only the text and the file's version, not the document's objects. That is what
  // lets the parsing run apart from the document.
  DAL::Content::ParseText(DAL::Content::PageText(page), document->GetCore()->GetDocument().GetFormat().Version,
                          parsed);
  // The operators are handed over, not copied. The list is empty afterwards, so they cannot end up
  // belonging to both the list and the content.
  const DAL::Content::Ptr adopted = core->AdoptContent(page, std::move(parsed));
  EXPECT_TRUE(parsed.empty());
  EXPECT_EQ(core->GetContent(page), adopted);
  const DAL::Content::Ptr read = plain->GetCore()->GetContent(plain->GetCore()->GetPages()[0]);
  const std::vector<ADP::Content::OperatorType> a = Kinds(*adopted);
  EXPECT_EQ(a, Kinds(*read));
  // The two streams hold ten operators: q, cm, m, l, S, BT, Tf, Tj, ET and Q. The lower bound
  // keeps the comparison above from passing with two lists that are equally empty or cut short.
  EXPECT_GE(a.size(), 8u);
  EXPECT_EQ(CodeOf([&] { DAL::Content::PageText(ADP::Dictionary_PagePtr()); }), "MUZ::ERR_WRONG_PARAM");

  // Cached before: the content read ahead is dropped.
  const DAL::Content::Ptr second = core->GetContent(core->GetPages()[1]);
  ADP::Content::Operators late;
  DAL::Content::ParseText("1 0 0 RG", document->GetCore()->GetDocument().GetFormat().Version, late);
  // The content already in the cache is returned and the late one is given up. Replacing it would
  // leave `second` holding a content that the cache no longer knows.
  EXPECT_EQ(core->AdoptContent(core->GetPages()[1], std::move(late)), second);
  // The cached content has two operators, re and f, and the late one had only RG. The size shows
  // that nothing was replaced or merged.
  EXPECT_EQ(second->GetOperators().size(), 2u);

  // The adopted content takes part in undo like any other.
  document->TakeSnapshot();
  // Deletion and undo both work inside the list node, so this iterator stays valid through them
  // and can be read after each.
  const auto last = std::prev(adopted->GetOperators().end());
  adopted->DeleteOperator(last);
  EXPECT_EQ((*last)->GetType(), ADP::Content::OP_Null);
  document->Undo(true);
  EXPECT_EQ((*last)->GetType(), ADP::Content::OP_Q);
}

// Operators that fail their checks survive a save of their page as the bytes
// they stood in, however they were spaced, also one whose operands begin in
// an earlier content stream; the page reads back with the same operators.
TEST(DalCore, OperatorsFailingTheirChecksAreSavedAsTheyStood) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>");
  // The text mixes sound operators with ones whose operands do not fit: a name inside the TJ
  // array, two operands instead of three for the double quote, Tf without a size. The 7 at the end
  // is the only operand of the cm that opens the next stream, where six are needed. The uneven
  // spacing is part of the test.
  b.Add(4, PdfBuilder::Stream("", "q [/N]TJ BT 1  (a)\" /F1 Tf 1 0 0 RG 5 Tr ET 7"));
  b.Add(5, PdfBuilder::Stream("", "cm Q"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  {
    const DAL::Core::Ptr core = document->GetCore();
    const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    // The kinds are noted before the save, so that the reread page can be compared with what this
    // reading made of the damaged text.
    const std::vector<ADP::Content::OperatorType> before = Kinds(*content);
    document->TakeSnapshot();
    // The operators are backed up but none is changed. Any difference in the text read back must
    // then come from the writing itself.
    content->BackupOperators();
    document->Save(nullptr);
    const DAL::Document::Ptr reread = OpenDocumentFile(path);
    const DAL::Core::Ptr rereadCore = reread->GetCore();
    const auto page = rereadCore->GetPages()[0];
    const std::string text = DAL::Content::PageText(page);
    // The double space after the 1 must survive, since these operators are kept as bytes and not
    // rebuilt from operands. The line end before cm is the one that parted the two streams when
    // they were joined.
    EXPECT_NE(text.find("q [/N]TJ BT 1  (a)\" /F1 Tf 1 0 0 RG 5 Tr ET 7\ncm Q "), std::string::npos) << text;
    EXPECT_EQ(Kinds(*rereadCore->GetContent(page)), before);
  }
}

// A page's first reading given up midway (its drawing abandoned) keeps
// nothing of the part read: the page has no content in the cache, and the
// next reading gives the whole page, as a reading never stopped does.
TEST(DalCore, AnAbandonedReadingOfAPageKeepsNothingAndTheNextReadsItWhole) {
  std::string content;
  // Each line holds three operators, so the two streams together have 2 * 3 * 6000 = 36000. That
  // is long enough for the reading to ask the monitor several times before it ends.
  for (int i = 0; i < 6000; ++i)
    content += std::to_string(i % 500) + " 10 m 20 30 l S\n";
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 600] /Contents [4 0 R 5 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(5, PdfBuilder::Stream("", content));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = core->GetPages()[0];

  // This monitor calls for a stop at its third question, so the reading breaks off with part of
  // the page already parsed.
  TestSupport::StopMonitor stop(3);
  EXPECT_EQ(CodeOf([&] { core->GetContent(page, &stop); }), "KOB::aborted");
  // Exactly three questions means that the reading went no further once it was told to stop.
  EXPECT_EQ(stop.questions.load(), 3);
  EXPECT_FALSE(core->ContentExists(page));
  // A partly read content left in the cache would be handed out later as if it were the whole
  // page, and a save could then lose the rest. Hence nothing may remain.
  EXPECT_EQ(core->GetContentCount(), 0u);

  // With -1 the monitor never calls for a stop, yet it is passed in as before. The full reading
  // thus goes through the same path as the one that was given up.
  TestSupport::StopMonitor never(-1);
  const DAL::Content::Ptr whole = core->GetContent(page, &never);
  EXPECT_TRUE(core->ContentExists(page));
  EXPECT_EQ(core->GetContent(page), whole);
  const DAL::Document::Ptr plain = OpenDocumentFile(path);
  const DAL::Content::Ptr fresh = plain->GetCore()->GetContent(plain->GetCore()->GetPages()[0]);
  EXPECT_EQ(Kinds(*whole).size(), 2u * 3 * 6000);
  EXPECT_EQ(Kinds(*whole), Kinds(*fresh));
  // Cached, the content is handed out without a question.
  TestSupport::StopMonitor asked(1);
  // This monitor would call for a stop at its first question, so a successful return already shows
  // that none was asked. The counter confirms it.
  EXPECT_EQ(core->GetContent(page, &asked), whole);
  EXPECT_EQ(asked.questions.load(), 0);
}

// When the caller passes a list, the trimmed contents move into it and live until the caller lets
// them go. The caller thereby chooses when the freeing takes place.
TEST(DalCore, TrimmedContentsCanBeHandedOutInsteadOfFreed) {
  std::vector<int> widths;
  for (int i = 0; i < 12; ++i)
    widths.push_back(300 + i);
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument(widths), path);
  const DAL::Core::Ptr core = document->GetCore();
  // Plain addresses are noted here and no shared pointers. Holding the contents would keep them
  // from being trimmed at all.
  std::vector<const DAL::Content*> made;
  for (size_t i = 0; i < 12; ++i)
    made.push_back(core->GetContent(core->GetPages()[i]).get());
  std::vector<DAL::Content::Ptr> dropped;
  core->ReleaseContents(&dropped);
  EXPECT_EQ(core->GetContentCount(), 10u);
  // Twelve contents less the ten that stay leaves two, and they come out oldest first. The
  // addresses noted above are still good for comparing, because `dropped` keeps the objects alive.
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0].get(), made[0]);
  EXPECT_EQ(dropped[1].get(), made[1]);
  // The count of one shows that the cache has really let go and the list is the sole owner.
  EXPECT_EQ(dropped[0].use_count(), 1);
  EXPECT_FALSE(core->ContentExists(core->GetPages()[0]));
}

// A reader of a page's text keeps the text: the page's streams keep no
// decoded copy of their own unless someone had them at hand before.
TEST(DalCore, PageTextLeavesTheStreamsAsTheyWereAtHand) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>");
  // "0 0 m" in hexadecimal, then a plain stream.
  b.Add(4, PdfBuilder::Stream("/Filter /ASCIIHexDecode", "302030206D>"));
  b.Add(5, PdfBuilder::Stream("", "50 50 l S"));
  // Every stream of the array goes in after a line end of its own.
  const std::string expected = "\n0 0 m\n50 50 l S";
  // How far the filtered stream had been brought into memory before the text was read: not at all,
  // loaded with its data still encoded, or decoded. PageText has to leave each of these states as
  // it found it.
  enum Before { NotLoaded, LoadedOnly, Decoded };
  for (const Before before : {NotLoaded, LoadedOnly, Decoded}) {
    SCOPED_TRACE(static_cast<int>(before));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::Core::Ptr core = document->GetCore();
    const auto page = core->GetPages()[0];
    ASSERT_TRUE(page->Contents_Array);
    const ADP::Memory::SwapablePtr<ADP::Stream> filtered = (*page->Contents_Array)[0];
    const ADP::Memory::SwapablePtr<ADP::Stream> plain = (*page->Contents_Array)[1];
    // Copying these pointers out of the array must not load the streams, or the NotLoaded case
    // could not be set up.
    ASSERT_FALSE(filtered.IsLoaded());
    ASSERT_FALSE(plain.IsLoaded());
    if (before == LoadedOnly) {
      // The arrow itself loads the stream, so this check also brings about the LoadedOnly state:
      // loaded, but not decoded.
      ASSERT_FALSE(filtered->IsDecoded());
    }
    if (before == Decoded) {
      // Asking for the data decodes it, and the decoded copy then stays with the stream. That
      // makes the third state.
      ASSERT_EQ(filtered->GetData(), "0 0 m");
    }
    EXPECT_EQ(DAL::Content::PageText(page), expected);
    EXPECT_EQ(filtered.IsLoaded(), before != NotLoaded);
    // Nobody touched the plain stream in any of the three cases, so it must be unloaded again each
    // time.
    EXPECT_FALSE(plain.IsLoaded());
    if (before != NotLoaded) {
      // This is asked only when the stream was loaded before, because reaching through the pointer
      // would load it. If PageText had left a decoded copy behind, the LoadedOnly case would find
      // it here.
      EXPECT_EQ(filtered->IsDecoded(), before == Decoded);
    }
    // Read again, the text is the same.
    EXPECT_EQ(DAL::Content::PageText(page), expected);
    // Leaving no copy behind must not harm the stream: it can still be loaded and decoded on
    // request.
    EXPECT_EQ(filtered->GetData(), "0 0 m");
  }
}

// Decoded data can be dropped only while the stored bytes can produce it again. Data that was set
// has no such source, so forgetting it would lose it.
TEST(DalStreamData, ForgottenDataIsDecodedAgainAndSetDataStays) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  b.Add(4, PdfBuilder::Stream("/Filter /ASCIIHexDecode", "3020302072652066>"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto page = document->GetCore()->GetPages()[0];
  ADP::Memory::SwapablePtr<ADP::Stream> stream = page->Contents_Stream;
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->GetData(), "0 0 re f");
  // The decoded copy goes, and the next GetData makes it again from the stored hexadecimal bytes
  // with the same result.
  stream->ForgetDecodedData();
  EXPECT_FALSE(stream->IsDecoded());
  EXPECT_EQ(stream->GetData(), "0 0 re f");
  EXPECT_TRUE(stream->IsDecoded());
  // New data has no stored bytes to come back from: it stays.
  stream.MarkModified();
  stream->SetData("1 1 re f");
  // The same call as above now has to do nothing, because the new data exists only in memory.
  stream->ForgetDecodedData();
  EXPECT_TRUE(stream->IsDecoded());
  EXPECT_EQ(stream->GetData(), "1 1 re f");
}

// TakeContent moves a content out of the cache to the caller, and gives null when there is none,
// when someone else holds it or when it carries changes not yet saved. In the last two cases the
// content stays cached.
TEST(DalCore, TakeContentLetsGoOnlyOfAnUnheldUnchangedContent) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  b.Add(4, PdfBuilder::Stream("", "q 0 0 m 50 50 l S Q"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = core->GetPages()[0];
  EXPECT_EQ(core->TakeContent(page), nullptr); // none cached
  EXPECT_EQ(CodeOf([&] { core->TakeContent(ADP::Dictionary_PagePtr()); }), "MUZ::ERR_WRONG_PARAM");
  DAL::Content::Ptr held = core->GetContent(page);
  // The address is noted without holding the content, so it can be recognised later while the
  // shared pointer is let go.
  const DAL::Content* made = held.get();
  EXPECT_EQ(core->TakeContent(page), nullptr); // held here
  EXPECT_TRUE(core->ContentExists(page));
  // Letting go leaves the cache as the only holder, and this is what makes the next call succeed.
  held.reset();
  const DAL::Content::Ptr taken = core->TakeContent(page);
  // What comes out is the very object that was cached, not a fresh reading, and its count of one
  // shows that the cache kept no share in it.
  EXPECT_EQ(taken.get(), made);
  EXPECT_EQ(taken.use_count(), 1);
  EXPECT_FALSE(core->ContentExists(page));
  // A changed content stays until it reaches the file.
  DAL::Content::Ptr changed = core->GetContent(page);
  // `taken` still keeps the first content alive, so a different address proves that a new one was
  // made and was not merely placed at a freed address.
  EXPECT_NE(changed.get(), made);
  changed->DeleteOperator(std::prev(changed->GetOperators().end()));
  changed.reset();
  // Nobody holds the content now, so only the unsaved deletion keeps it back. Letting it go here
  // would lose the edit, because the next reading would start again from the file's streams.
  EXPECT_EQ(core->TakeContent(page), nullptr);
  EXPECT_TRUE(core->ContentExists(page));
}

TEST(DalCore, ContentEditsMoveWithUndoAndReachTheFile) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", "q 1 0 0 1 10 10 cm"));
  b.Add(5, PdfBuilder::Stream("", "0 0 m 50 50 l S Q"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  // The two streams are one content.
  const size_t count = content->GetOperators().size();
  ASSERT_GE(count, 3u);

  document->TakeSnapshot();
  // Deleting leaves a placeholder in the node, so the list keeps its length.
  const auto last = std::prev(content->GetOperators().end());
  content->DeleteOperator(last); // the Q
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ((*last)->GetType(), ADP::Content::OP_Null);
  document->Undo(true);
  // The size alone would not show that the undo worked, because it stays the same throughout. The
  // type in the node, checked next, is what changes.
  EXPECT_EQ(content->GetOperators().size(), count);
  EXPECT_EQ((*last)->GetType(), ADP::Content::OP_Q);
  document->Redo();
  EXPECT_EQ((*last)->GetType(), ADP::Content::OP_Null);

  document->Save(nullptr);
  // A successful save ends the undo history and clears the content's backups with it, so steps
  // from before the save cannot be undone afterwards.
  EXPECT_EQ(document->GetUndoSteps(), 0u);
  EXPECT_FALSE(content->HasBackups());
  EXPECT_TRUE(QpdfCheck(path));
  // Read back: the list was written into one new stream.
  const DAL::Document::Ptr again = OpenDocumentFile(path);
  const DAL::Content::Ptr reread = again->GetCore()->GetContent(again->GetCore()->GetPages()[0]);
  // The placeholder of the deleted Q is not written, so the file holds one operator fewer than the
  // list in memory, which keeps its length.
  EXPECT_EQ(reread->GetOperators().size(), count - 1);
}

// A stream may end in a comment without a line end; the next stream of the
// page must still begin on a line of its own, or its first operators would
// be read as the rest of that comment.
TEST(DalCore, AStreamEndingInACommentLeavesTheNextStreamWhole) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", "0 0 m 50 50 l S % the last words"));
  b.Add(5, PdfBuilder::Stream("", "1 0 0 RG 0 0 m 10 10 l S"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  std::vector<uint32_t> types;
  for (const auto& op : content->GetOperators())
    types.push_back(static_cast<uint32_t>(op->GetType()));
  // Three operators come from the first stream and four from the second. Were the streams joined
  // without a line end, the whole second stream would fall into the comment and only m, l and S
  // would be left.
  const std::vector<uint32_t> expected{ADP::Content::OP_m, ADP::Content::OP_l, ADP::Content::OP_S,
                                       ADP::Content::OP_RG, ADP::Content::OP_m, ADP::Content::OP_l,
                                       ADP::Content::OP_S};
  EXPECT_EQ(types, expected);
}

// An edited page is saved into a stream of its own: the stream it was read
// from may be another page's too, and that page must keep what it draws. The
// page says when it was changed.
TEST(DalCore, SavingAPagesContentLeavesAStreamItSharesAlone) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R >>");
  b.Add(5, PdfBuilder::Stream("", "0 0 m 50 50 l S"));
  std::string path;
  // Taken before anything is saved, this is the lower bound for the page's date of change.
  const std::time_t before = std::time(nullptr);
  {
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::Core::Ptr core = document->GetCore();
    const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    // Only page 1 is edited, though both pages name stream 5. Writing the result back into that
    // stream would take the S from page 2 as well.
    content->DeleteOperator(std::prev(content->GetOperators().end()));
    document->Save(nullptr);
  }
  EXPECT_TRUE(QpdfCheck(path));
  const DAL::Document::Ptr again = OpenDocumentFile(path);
  const DAL::Core::Ptr core = again->GetCore();
  ASSERT_EQ(core->GetPages().size(), 2u);
  // Page 1 has lost its S and has two operators, while page 2 still has all three.
  EXPECT_EQ(core->GetContent(core->GetPages()[0])->GetOperators().size(), 2u);
  EXPECT_EQ(core->GetContent(core->GetPages()[1])->GetOperators().size(), 3u);
  const auto& changed = core->GetPages()[0]->LastModified;
  ASSERT_TRUE(changed);
  // Page 2 was not edited, so it must not be given a date of change.
  EXPECT_FALSE(core->GetPages()[1]->LastModified);
  std::tm utc{};
  // std::tm counts years from 1900 and months from 0, while the date in the file has the full year
  // and months from 1.
  utc.tm_year = changed->year - 1900;
  utc.tm_mon = changed->month - 1;
  utc.tm_mday = changed->day;
  utc.tm_hour = changed->hour;
  utc.tm_min = changed->minute;
  utc.tm_sec = changed->second;
  const std::time_t when = timegm(&utc);
  // With both offsets at zero the fields are in UTC. This is what makes timegm the right
  // conversion: mktime would read them as local time.
  EXPECT_EQ(changed->zoneHours, 0);
  EXPECT_EQ(changed->zoneMinutes, 0);
  // The date must lie between the time noted at the start and now. Both ends are inclusive, as
  // everything may happen within one second.
  EXPECT_GE(when, before);
  EXPECT_LE(when, std::time(nullptr));
}

// SaveTo writes only into an empty stream, and after it succeeds a plain Save goes to that new
// stream and no longer to the file first opened.
TEST(DalCore, SaveToRefusesAStreamThatIsNotEmptyAndThenBecomesTheTarget) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  const std::string dir = WorkDir("saveto");
  WriteFile(dir + "/full.pdf", "x");
  EXPECT_EQ(CodeOf([&] { document->SaveTo(FileStream(dir + "/full.pdf"), nullptr); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { document->SaveTo(nullptr, nullptr); }), "MUZ::ERR_WRONG_PARAM");
  // The refusal must come before anything is written, so the one byte in the file is still there.
  EXPECT_EQ(ReadFile(dir + "/full.pdf"), "x");

  document->TakeSnapshot();
  document->AddPage(2);
  document->SaveTo(FileStream(dir + "/out.pdf", true), nullptr);
  // This page is added after SaveTo, so it can reach out.pdf only if the plain Save below goes
  // there. The three pages counted are the original one and the two added.
  document->AddPage(3);
  document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(dir + "/out.pdf"));
  EXPECT_EQ(PdfinfoPages(dir + "/out.pdf"), 3);
  // The file the document was opened from is untouched.
  EXPECT_EQ(PdfinfoPages(path), 1);
}

// The history may be cleared only once a save has succeeded. A failed one has to leave the file,
// the undo steps and the modified state as they were, so that the user can go on or save
// elsewhere.
TEST(DalCore, AFailedSaveKeepsTheUndoHistoryAndTheFile) {
  const std::string path = WorkDir("readonly") + "/in.pdf";
  WriteFile(path, FlatDocument({300, 301}));
  const std::string before = ReadFile(path);
  const DAL::Document::Ptr document =
      std::make_shared<DAL::Document>(FileStream(path, false, true), nullptr, UndoSettings(10), nullptr);
  document->TakeSnapshot();
  document->AddPage(1);
  // The file was opened for reading only, so saving in place is refused although the document
  // itself can be edited.
  EXPECT_EQ(CodeOf([&] { document->Save(nullptr); }), "MUZ::ERR_FILE_READ_ONLY");
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(document->GetUndoSteps(), 1u);
  EXPECT_TRUE(document->IsModified());
  // The step kept after the failure must also work, not merely be counted. The redo then restores
  // the added page, so the copy saved below has three pages.
  document->Undo(true);
  EXPECT_EQ(Widths(*document), (std::vector<int>{300, 301}));
  document->Redo();
  // Saved elsewhere instead, the edit is there and the history starts afresh.
  const std::string out = WorkDir("readonly-out") + "/out.pdf";
  document->SaveTo(FileStream(out, true), nullptr);
  EXPECT_EQ(document->GetUndoSteps(), 0u);
  EXPECT_EQ(PdfinfoPages(out), 3);
}

// A new document already counts as modified and has a page, but no stream behind it. Save in place
// is an error until SaveTo has given it one.
TEST(DalCore, NewDocumentHasOneLetterPageAndNeedsAStreamToSaveInPlace) {
  const DAL::Document::Ptr document = std::make_shared<DAL::Document>(UndoSettings(10));
  EXPECT_EQ(document->GetPagesCount(), 1u);
  const RectAltUS box = document->GetPage(1)->GetMediaBox();
  EXPECT_EQ(box.GetWidth(), 612);
  EXPECT_EQ(box.GetHeight(), 792);
  EXPECT_EQ(CodeOf([&] { document->GetPage(2); }), "MUZ::ERR_WRONG_PARAM");
  // The error carries two values: first the page number asked for, then the number of pages there
  // are. Page 0 is refused the same way, since pages count from 1.
  EXPECT_EQ(DataOf([&] { document->GetPage(2); }, 1), "2");
  EXPECT_EQ(DataOf([&] { document->GetPage(2); }, 2), "1");
  EXPECT_EQ(DataOf([&] { document->GetPage(0); }, 1), "0");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(CodeOf([&] { document->Save(nullptr); }), "MUZ::ERR_NOT_INITIALIZED");
  const std::string path = WorkDir("new") + "/new.pdf";
  document->SaveTo(FileStream(path, true), nullptr);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(QpdfCheck(path));
  std::string info;
  AdpTestSupport::Run("pdfinfo '" + path + "'", &info);
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  // The document was modified when it was saved, so the save must have put a modification date
  // into the file.
  EXPECT_NE(info.find("ModDate"), std::string::npos) << info;
}

// Opening changes nothing, also in a file without an information dictionary
// (the library makes one for the next save): a user who only reads such a
// file is not asked to save it, and saving it in place leaves it as it was.
TEST(DalCore, OpeningAFileWithoutInformationLeavesItUnmodified) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [100 0 R] /Count 1 >>");
  b.Add(100, PageObject(2, 300));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(document->GetCore()->IsModified());
  const std::string before = ReadFile(path);
  document->Save(nullptr);
  EXPECT_EQ(ReadFile(path), before);
}

TEST(DalCore, SaveStampsModDateOnlyWhenModified) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [100 0 R] /Count 1 >>");
  b.Add(100, PageObject(2, 300));
  b.Add(5, "<< /ModDate (D:20000101000000Z) >>");
  b.trailer += " /Info 5 0 R";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const std::string before = ReadFile(path);
  // Nothing has changed yet, so this save must leave the file alone, including the old date in it.
  // The comparison below covers every byte.
  document->Save(nullptr);
  EXPECT_EQ(ReadFile(path), before);
  document->AddPage(1);
  document->Save(nullptr);
  std::string info;
  AdpTestSupport::Run("pdfinfo -isodates '" + path + "'", &info);
  // After the added page the save has to replace the old date. The new value depends on when the
  // test runs, so only the absence of the old one is checked.
  EXPECT_EQ(info.find("2000-01-01"), std::string::npos) << info;
}

TEST(DalCore, EncryptionChangesNeedOwnerAccessAndEditsRespectPermissions) {
  // A file encrypted by qpdf: user password "u" may print only.
  const std::string dir = WorkDir("crypt");
  WriteFile(dir + "/plain.pdf", FlatDocument({300, 301}));
  ASSERT_EQ(AdpTestSupport::Run("qpdf --encrypt u o 128 --use-aes=y --modify=none --assemble=n --extract=n -- '" + dir +
                                "/plain.pdf' '" + dir + "/locked.pdf'"),
            0);
  struct Case {
    const char* password;
    bool restricted;
  };
  // The same file is opened once with the user password and once with the owner password. The
  // restrictions apply to the user alone.
  for (const Case& c : {Case{"u", true}, Case{"o", false}}) {
    SCOPED_TRACE(c.password);
    const std::string path = dir + "/" + c.password + ".pdf";
    // Each round gets a copy of its own, because the owner's round saves in place and removes the
    // encryption.
    WriteFile(path, ReadFile(dir + "/locked.pdf"));
    auto handler = std::make_shared<COS::StandardSecurityHandler>(c.password);
    const DAL::Document::Ptr document =
        std::make_shared<DAL::Document>(FileStream(path), handler, UndoSettings(10), nullptr);
    EXPECT_TRUE(document->IsEncrypted());
    EXPECT_EQ(document->GetCore()->IsRestricted(), c.restricted);
    // An empty string is what CodeOf gives for a call that went through, so one expected value
    // serves both passwords.
    const std::string refused = c.restricted ? "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" : "";
    EXPECT_EQ(CodeOf([&] { document->AddPage(1); }), refused);
    EXPECT_EQ(CodeOf([&] { document->RemoveSecurityHandler(); }), refused);
    // Pages are neither assembled into nor copied out of a document whose
    // permissions forbid it.
    std::string plainPath;
    const DAL::Document::Ptr plain = OpenDocument(FlatDocument({400}), plainPath);
    // The source is unencrypted here, so a refusal can come only from the permissions of the
    // document that receives the page.
    EXPECT_EQ(CodeOf([&] { document->CopyPagesFrom(plain, {1}, 1, nullptr); }), refused);
    if (!c.restricted) {
      document->Save(nullptr);
      EXPECT_TRUE(QpdfCheck(path));
      std::string info;
      AdpTestSupport::Run("qpdf --show-encryption '" + path + "'", &info);
      EXPECT_NE(info.find("not encrypted"), std::string::npos) << info;
      // The locked file had two pages; AddPage and CopyPagesFrom each added one, which makes four.
      EXPECT_EQ(PdfinfoPages(path), 4);
    } else {
      // Nor are its pages moved or deleted.
      EXPECT_EQ(CodeOf([&] { document->MovePage(1, 2); }), refused);
      EXPECT_EQ(CodeOf([&] { document->DeletePage(1, false); }), refused);
      // A refused call must not leave a partial edit, so after all the refusals the count and the
      // order are still those of the file.
      EXPECT_EQ(document->GetPagesCount(), 2u);
      EXPECT_EQ(Widths(*document), (std::vector<int>{300, 301}));
    }
  }
  // Nor are pages copied out of a document that forbids extracting its
  // content in any way (bits 5 and 10 clear; qpdf keeps bit 10 set).
  {
    std::string sourcePath;
    const DAL::Document::Ptr source = OpenDocument(FlatDocument({300, 301}), sourcePath);
    // Bits are counted from 1, so bit 5 is 1 << 4 and bit 10 is 1 << 9. Clearing both, 0x210
    // together, turns 0xFFFFFFFC into 0xFFFFFDEC.
    source->SetSecurityHandler(std::make_shared<COS::StandardSecurityHandler>(
        "u", "o", 0xFFFFFFFCu & ~((1u << 4) | (1u << 9)), true, true, true, COS::SecurityHandler::KeyLength128));
    source->SaveTo(FileStream(dir + "/noextract.pdf", true), nullptr);
  }
  for (const Case& c : {Case{"u", true}, Case{"o", false}}) {
    SCOPED_TRACE(c.password);
    const DAL::Document::Ptr locked =
        std::make_shared<DAL::Document>(FileStream(dir + "/noextract.pdf"),
                                        std::make_shared<COS::StandardSecurityHandler>(c.password), UndoSettings(10), nullptr);
    std::string plainPath;
    const DAL::Document::Ptr plain = OpenDocument(FlatDocument({400}), plainPath);
    // This time the receiving document is free of restrictions and the source is not, so the
    // refusal depends on the source's permissions.
    EXPECT_EQ(CodeOf([&] { plain->CopyPagesFrom(locked, {2}, 1, nullptr); }),
              c.restricted ? "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" : "");
    // Page 2 of the source, 301 wide, goes in front of the page of width 400. When the copy is
    // refused, that page stays alone.
    EXPECT_EQ(Widths(*plain), c.restricted ? std::vector<int>{400} : (std::vector<int>{301, 400}));
  }
}

// A user password whose permissions grant everything still is no owner
// password: edits go through, changing or removing the encryption does not.
TEST(DalCore, UserPasswordGrantingEverythingCannotChangeTheEncryption) {
  const std::string dir = WorkDir("crypt-open");
  WriteFile(dir + "/plain.pdf", FlatDocument({300, 301}));
  // The rule must hold for each kind of encryption tried here: 40 bits, 128 bits with AES and 128
  // bits without it.
  for (const char* bits : {"40", "128 --use-aes=y", "128 --use-aes=n"}) {
    SCOPED_TRACE(bits);
    const std::string path = dir + "/open.pdf";
    ASSERT_EQ(AdpTestSupport::Run("qpdf --allow-weak-crypto --encrypt u o " + std::string(bits) + " -- '" + dir + "/plain.pdf' '" + path +
                                  "'"),
              0);
    for (const char* password : {"u", "o"}) {
      SCOPED_TRACE(password);
      // The document is never saved in this loop, so one file can serve both passwords.
      const DAL::Document::Ptr document = std::make_shared<DAL::Document>(
          FileStream(path), std::make_shared<COS::StandardSecurityHandler>(password), UndoSettings(10), nullptr);
      // IsRestricted is false for both passwords here, so it cannot tell the owner from the user.
      // The change of encryption has to be decided by the role in which the file was opened.
      EXPECT_FALSE(document->GetCore()->IsRestricted());
      EXPECT_EQ(CodeOf([&] { document->AddPage(1); }), "");
      const std::string refused = std::string(password) == "u" ? "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" : "";
      EXPECT_EQ(CodeOf([&] { document->RemoveSecurityHandler(); }), refused);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
