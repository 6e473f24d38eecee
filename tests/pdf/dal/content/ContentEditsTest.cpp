// The operator list's own edits and their undo records: nodes are never
// unlinked, so positions survive every edit, undo and redo; the placement
// cache of inserted painting operators; names and resources added for
// content.
#include "tests/pdf/dal/content/ContentSupport.h"

#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/dal/InheritedAttributes.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace ContentEditsTestDetail {

namespace C = ADP::Content;
using ContentSupport::EditPage;
namespace AT = AdpTestSupport;

// A save that fails leaves the edited list's history in step with the
// document's: undo brings the operator back into the page and its stream,
// redo takes it out again, and a later save elsewhere writes the edit.
TEST(ContentEdits, AFailedSaveLeavesTheEditsUndoableAndWrittenByTheNextSave) {
  EditPage page("0 g 0 0 m 10 10 l S");
  const std::string before = page.Text();
  DAL::Core::Settings settings;
  settings.maxUndoSteps = 10;
  page.content.reset();
  page.document = std::make_shared<DAL::Document>(DocumentTestSupport::FileStream(page.path, false, true), nullptr,
                                                  settings, nullptr);
  page.content = page.Core()->GetContent(page.Core()->GetPages()[0]);
  page.document->TakeSnapshot();
  page.content->DeleteOperator(page.At(3));
  const std::string edited = page.Text();
  ASSERT_NE(edited, before);
  EXPECT_EQ(AT::CodeOf([&] { page.document->Save(nullptr); }), "MUZ::ERR_FILE_READ_ONLY");
  page.document->Undo(true);
  EXPECT_EQ(page.Text(), before);
  page.document->Redo();
  EXPECT_EQ(page.Text(), edited);
  EXPECT_TRUE(page.document->IsModified());
  const std::string out = AT::WorkDir("failed-save-content") + "/out.pdf";
  page.document->SaveTo(DocumentTestSupport::FileStream(out, true), nullptr);
  page.content.reset();
  page.document = std::make_shared<DAL::Document>(DocumentTestSupport::FileStream(out), nullptr, settings, nullptr);
  page.content = page.Core()->GetContent(page.Core()->GetPages()[0]);
  EXPECT_EQ(page.Text(), edited);
}

TEST(ContentEdits, InsertReplaceDeleteUndoAndRedoKeepEveryNode) {
  EditPage page("0 g 0 0 m 10 10 l S");
  const std::string before = page.Text();
  const size_t count = page.content->GetOperators().size();
  const auto g = page.At(0), stroke = page.At(3);
  page.document->TakeSnapshot();
  const auto inserted = page.content->InsertOperator(g, new C::Operator_q());
  page.content->ReplaceOperator(g, new C::Operator_g(0.5));
  page.content->DeleteOperator(stroke);
  page.content->InsertOperator(page.content->GetOperators().end(), new C::Operator_Q());
  EXPECT_EQ(page.Text(), "q 0.5 g 0 0 m 10 10 l Q");
  EXPECT_TRUE(page.content->IsModified());
  EXPECT_TRUE(page.content->HasBackups());

  page.document->Undo(true);
  EXPECT_EQ(page.Text(), before);
  EXPECT_EQ(page.content->GetOperators().size(), count + 2) << "inserted nodes stay as placeholders";
  EXPECT_EQ((*inserted)->GetType(), C::OP_Null);
  EXPECT_EQ((*stroke)->GetType(), C::OP_S) << "the deleted operator is back in its own node";
  EXPECT_FALSE(page.content->IsModified()) << "the marks are those of the step's start";

  page.document->Redo();
  EXPECT_EQ(page.Text(), "q 0.5 g 0 0 m 10 10 l Q");
  EXPECT_EQ((*inserted)->GetType(), C::OP_q);
  EXPECT_TRUE(page.content->IsModified());
  // And again: the versions swap each time.
  page.document->Undo(true);
  EXPECT_EQ(page.Text(), before);
  page.document->Redo();
  EXPECT_EQ(page.Text(), "q 0.5 g 0 0 m 10 10 l Q");
}

TEST(ContentEdits, RecordsMergeWithinOneStep) {
  EditPage page("0 g 1 g");
  page.document->TakeSnapshot();
  // Inserted and deleted in one step: no record, the placeholder stays.
  const auto it = page.content->InsertOperator(page.At(0), new C::Operator_q());
  page.content->DeleteOperator(it);
  EXPECT_FALSE(page.content->HasBackups());
  // Replaced twice: the first state is what undo gives back.
  page.content->ReplaceOperator(page.At(1), new C::Operator_g(0.25));
  page.content->ReplaceOperator(page.At(1), new C::Operator_g(0.75));
  // Replaced, then deleted: still the first state.
  page.content->ReplaceOperator(page.At(2), new C::Operator_g(0.5));
  page.content->DeleteOperator(page.At(2));
  EXPECT_EQ(page.Text(), "0.75 g");
  // A placeholder can be neither replaced nor deleted again.
  EXPECT_EQ(AT::CodeOf([&] { page.content->DeleteOperator(page.At(2)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.content->BackupOperator(page.At(0), DAL::Content::Modified); }),
            "MUZ::ERR_WRONG_PARAM");
  page.document->Undo(false);
  EXPECT_EQ(page.Text(), "0 g 1 g");
  EXPECT_EQ(page.document->GetRedoSteps(), 0u);
}

TEST(ContentEdits, StepLimitsAndUndoOff) {
  EditPage page("0 g");
  ADP::Document& typed = page.Core()->GetDocument();
  const auto dictionary = page.Core()->GetPages()[0];
  {
    DAL::Content off(typed, dictionary, 0);
    EXPECT_EQ(off.TakeSnapshot(), 0u);
    off.InsertOperator(off.GetOperators().begin(), new C::Operator_q());
    EXPECT_FALSE(off.HasBackups());
    EXPECT_TRUE(off.IsModified());
  }
  DAL::Content three(typed, dictionary, 3);
  EXPECT_EQ(three.TakeSnapshot(), 1u);
  EXPECT_EQ(three.TakeSnapshot(), 2u);
  EXPECT_EQ(three.TakeSnapshot(), 3u);
  EXPECT_EQ(three.TakeSnapshot(), 3u) << "the oldest step goes";
  // Undo past the first step: neither modified nor deleted.
  three.InsertOperator(three.GetOperators().begin(), new C::Operator_q());
  three.MarkDeleted();
  EXPECT_EQ(three.Undo(true), 2u);
  EXPECT_EQ(three.Undo(true), 1u);
  EXPECT_EQ(three.Undo(true), 0u);
  EXPECT_EQ(three.Undo(true), 0u);
  EXPECT_FALSE(three.IsModified());
  EXPECT_FALSE(three.IsDeleted());
  // Redo without a redo step changes nothing but adds an undo step.
  DAL::Content fresh(typed, dictionary, 3);
  EXPECT_EQ(fresh.Redo(), 0u);
  EXPECT_EQ(fresh.GetUndoSteps(), 1u);
  EXPECT_FALSE(fresh.IsModified());
}

TEST(ContentEdits, StepsCarryTheMarksAndEmptyStepsHoldNoChanges) {
  EditPage page("0 g 1 g");
  ADP::Document& typed = page.Core()->GetDocument();
  const auto dictionary = page.Core()->GetPages()[0];
  // A limit of one: each new step drops the previous one.
  DAL::Content single(typed, dictionary, 1);
  EXPECT_EQ(single.TakeSnapshot(), 1u);
  single.ReplaceOperator(single.GetOperators().begin(), new C::Operator_g(0.5));
  EXPECT_EQ(single.TakeSnapshot(), 1u);
  EXPECT_FALSE(single.HasBackups()) << "the step holding the change went";
  EXPECT_EQ(single.Undo(false), 0u);
  const auto* kept = dynamic_cast<const C::Operator_g*>(single.GetOperators().front());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->gray, 0.5) << "only the newest step can be undone";
  EXPECT_TRUE(single.IsModified()) << "the marks of the newest step's start";

  DAL::Content content(typed, dictionary, 5);
  for (int i = 0; i < 4; ++i)
    content.TakeSnapshot();
  EXPECT_FALSE(content.HasBackups()) << "empty steps hold no record, however many";
  // The step in which the page went gives the mark back on undo.
  content.ReplaceOperator(content.GetOperators().begin(), content.GetOperators().front()->Clone());
  content.MarkDeleted();
  EXPECT_EQ(content.TakeSnapshot(), 5u);
  EXPECT_TRUE(content.IsDeleted());
  content.Undo(true);
  EXPECT_TRUE(content.IsDeleted()) << "deleted before the step was opened";
  EXPECT_EQ(content.GetRedoSteps(), 1u);
  // A new step empties the redo list although it records nothing.
  content.TakeSnapshot();
  EXPECT_EQ(content.GetRedoSteps(), 0u);

  // Undo without a step clears both marks; with keepRedo the redo step
  // holds the marks from before, and Redo brings them back.
  DAL::Content bare(typed, dictionary, 5);
  bare.ReplaceOperator(bare.GetOperators().begin(), bare.GetOperators().front()->Clone());
  bare.MarkDeleted();
  EXPECT_EQ(bare.Undo(true), 0u);
  EXPECT_FALSE(bare.IsModified());
  EXPECT_FALSE(bare.IsDeleted());
  EXPECT_FALSE(bare.HasBackups());
  EXPECT_EQ(bare.Redo(), 0u);
  EXPECT_TRUE(bare.IsModified());
  EXPECT_TRUE(bare.IsDeleted());
  EXPECT_EQ(bare.GetUndoSteps(), 1u);
}

TEST(ContentEdits, ChangesInPlaceAfterBackupOperatorsAreUndoneNodeByNode) {
  EditPage page("0 g 0 0 m 10 10 l S");
  const auto g = page.At(0);
  page.document->TakeSnapshot();
  page.content->BackupOperators();
  static_cast<C::Operator_g*>(*g)->gray = 0.5;
  page.content->GetOperators().insert(g, new C::Operator_q());
  page.content->GetOperators().push_back(new C::Operator_Q());
  // An edit through the content after the whole list was recorded.
  page.content->DeleteOperator(page.At(4));
  // And a node linked after it, then deleted.
  page.content->DeleteOperator(page.At(5));
  page.content->GetOperators().push_back(new C::Operator_Q());
  EXPECT_EQ(page.Text(), "q 0.5 g 0 0 m 10 10 l Q");
  page.document->Undo(true);
  EXPECT_EQ(page.Text(), "0 g 0 0 m 10 10 l S");
  EXPECT_EQ(*g, *page.At(1)) << "the node is the same";
  page.document->Redo();
  EXPECT_EQ(page.Text(), "q 0.5 g 0 0 m 10 10 l Q");
}

TEST(ContentEdits, InsertedPaintingOperatorsGetTheirPlacement) {
  EditPage page("q 2 0 0 3 10 20 cm Q q 2 0 0 3 10 20 cm 0 1 -1 0 0 0 cm Q");
  const auto place = [&](size_t before) {
    const auto it = page.content->InsertOperator(page.At(before), new C::Operator_Do("Im1"));
    return dynamic_cast<C::DrawingOperator*>(*it)->CTMCache;
  };
  DecomposedMatrixC2US m = place(6); // after both cm
  EXPECT_EQ(m.rotation, 270);        // 0 1 -1 0 then 2 0 0 3: a = 0, b = 3, c = -2, d = 0
  EXPECT_EQ(m.scaleX, 3);
  EXPECT_EQ(m.scaleY, 2);
  EXPECT_EQ(m.translateX, 10);
  m = place(5); // after the first cm of the second q
  EXPECT_EQ(m.scaleX, 2);
  EXPECT_EQ(m.scaleY, 3);
  EXPECT_EQ(m.translateX, 10);
  EXPECT_EQ(m.translateY, 20);
  EXPECT_EQ(m.a, 1);
  m = place(3); // after the first Q
  EXPECT_EQ(m.scaleX, 1);
  EXPECT_EQ(m.translateX, 0);
  EXPECT_EQ(AT::CodeOf([&] { page.content->CalcCTMCache(page.content->GetOperators().end()); }),
            "MUZ::ERR_WRONG_PARAM");
  // A free rotation stays whole in the base matrix.
  EditPage turned("0.6 0.8 -0.8 0.6 5 6 cm");
  const auto it = turned.content->InsertOperator(turned.content->GetOperators().end(), new C::Operator_Do("Im1"));
  m = dynamic_cast<C::DrawingOperator*>(*it)->CTMCache;
  EXPECT_EQ(m.a, 0.6);
  EXPECT_EQ(m.b, 0.8);
  EXPECT_EQ(m.translateX, 5);
  EXPECT_EQ(m.rotation, 0);
  EXPECT_EQ(m.scaleX, 1);
}

TEST(ContentEdits, UniqueNamesAndAddedResources) {
  EditPage page("0 g");
  const auto resources = page.content->GetResources();
  ASSERT_TRUE(resources);
  const std::pair<std::string, std::string> cases[] = {{"F", "F0"}, {"", "RES0"}, {"Text", "Text0"}, {"Im", "Im0"}};
  for (const auto& c : cases) {
    std::string name = c.first;
    DAL::Content::GenerateUniqueName(resources, name);
    EXPECT_EQ(name, c.second) << c.first;
  }
  std::string name = "Fm";
  DAL::Content::GenerateUniqueName(resources, name);
  EXPECT_EQ(name, "Fm0");
  name = "x";
  EXPECT_EQ(AT::CodeOf([&] { DAL::Content::GenerateUniqueName(ADP::Dictionary_ResourcePtr(), name); }),
            "MUZ::ERR_WRONG_PARAM");

  // The font already there is found by identity; an equal copy is not.
  const ADP::Dictionary_FontPtr font = resources->Font.items.at("F1");
  EXPECT_EQ(page.content->AddResourceIfNotExists(font), "F1");
  EXPECT_EQ(page.content->GetResources(), resources) << "nothing copied";
  ADP::Dictionary_FontPtr other;
  other.New();
  EXPECT_EQ(page.content->AddResourceIfNotExists(other), "F0");
  const auto own = page.content->GetResources();
  EXPECT_NE(own, resources) << "the page's own copy";
  EXPECT_EQ(own->Font.items.size(), 2u);
  EXPECT_EQ(own->XObject.items1.count("Im1"), 1u) << "the other entries come along";
  EXPECT_EQ(resources->Font.items.size(), 1u) << "the old dictionary stays as it was";
  EXPECT_EQ(AT::CodeOf([&] { page.content->AddResourceIfNotExists(ADP::Dictionary_FontPtr()); }),
            "MUZ::ERR_WRONG_PARAM");
}

TEST(ContentEdits, InheritedResourcesBecomeThePagesOwn) {
  AT::PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << /F0 5 0 R >> >> >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  b.Add(4, AT::PdfBuilder::Stream("", "BT /F0 10 Tf (A) Tj ET"));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string path;
  const DAL::Document::Ptr document = DocumentTestSupport::OpenDocument(b.Build(), path);
  const auto pageDictionary = document->GetCore()->GetPages()[0];
  const DAL::Content::Ptr content = document->GetCore()->GetContent(pageDictionary);
  const auto inherited = content->GetResources();
  ASSERT_TRUE(inherited);
  EXPECT_FALSE(pageDictionary->Resources);
  EXPECT_EQ(content->AddResourceIfNotExists(inherited->Font.items.at("F0")), "F0");
  EXPECT_FALSE(pageDictionary->Resources) << "found where it is inherited from";
  ADP::Dictionary_FontPtr other;
  other.New();
  EXPECT_EQ(content->AddResourceIfNotExists(other), "F1");
  ASSERT_TRUE(pageDictionary->Resources);
  EXPECT_EQ(pageDictionary->Resources->Font.items.size(), 2u);
  EXPECT_EQ(inherited->Font.items.size(), 1u);
}

TEST(ContentEdits, PlaceholdersWriteNothingAndGoAfterASave) {
  EditPage page("0 g 0 0 m 10 10 l S");
  page.document->TakeSnapshot();
  page.content->DeleteOperator(page.At(0));
  const size_t count = page.content->GetOperators().size();
  page.document->Save(nullptr);
  EXPECT_TRUE(DocumentTestSupport::QpdfCheck(page.path));
  EXPECT_EQ(page.Text(), "0 0 m 10 10 l S");
  // The test still holds the content, so its placeholders stay.
  EXPECT_EQ(page.content->GetOperators().size(), count);
  page.document->TakeSnapshot();
  page.content->DeleteOperator(page.At(1));
  const DAL::Content* raw = page.content.get();
  page.content.reset();
  page.document->Save(nullptr);
  EXPECT_EQ(raw->GetOperators().size(), count - 2) << "nothing holds a position: the placeholders go";
  const DAL::Document::Ptr again = DocumentTestSupport::OpenDocumentFile(page.path);
  EXPECT_EQ(again->GetCore()->GetContent(again->GetCore()->GetPages()[0])->GetOperators().size(), count - 2);
}

// A content nobody saved writes its edits back when its last holder lets it
// go: they are not lost with it.
TEST(ContentEdits, ALetGoContentWritesItsEditsBack) {
  EditPage page("0 g 0 0 m 10 10 l S");
  const ADP::Dictionary_PagePtr dictionary = page.Core()->GetPages()[0];
  {
    DAL::Content own(page.Core()->GetDocument(), dictionary, 0);
    own.DeleteOperator(own.GetOperators().begin());
    ASSERT_TRUE(own.IsModified());
  }
  ASSERT_TRUE(dictionary->Contents_Stream);
  const std::string written = dictionary->Contents_Stream->GetData();
  EXPECT_EQ(written.find(" g"), std::string::npos) << written;
  EXPECT_NE(written.find(" S"), std::string::npos) << written;
}

} // namespace ContentEditsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
