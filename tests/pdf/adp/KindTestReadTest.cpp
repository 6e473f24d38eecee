// The object a kind test looks at is read once from the file: anything but a
// stream exactly as a full read gives it, a stream as its skeleton (strings
// blank, no data), so that no test sees more or less than it always did.
#include "AdpTestSupport.h"

#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/KindTestReadsUnkept.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace KindTestReadTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::Text;

COS::ConstObjectPtr KindRead(const ADP::Document& document, COS::ObjNo number) {
  return document.GetCOSObjectForKindTest(COS::Object(COS::ObjID(number, 0)));
}

TEST(KindTestRead, DictionariesWholeStreamsAsSkeletonsMissingAsNull) {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(10, "<< /Type /Annot /Subtype /Link /T (title) /H <4142> /A [(x) << /S (deep) >>] >>");
  builder.Add(11, "<< /Type /XObject /Subtype /Form /Name (form) /Length 4 >>\nstream\nabcd\nendstream");
  builder.Add(12, "[(one) 2 /three]");
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  for (COS::ObjNo number : {10, 12}) {
    const COS::ConstObjectPtr tested = document->GetCOSObjectForKindTest(COS::Object(COS::ObjID(number, 0)));
    COS::ObjectPtr full;
    ASSERT_TRUE(document->GetCOSObjectUndecoded(COS::Object(COS::ObjID(number, 0)), full).empty());
    ASSERT_TRUE(tested) << number;
    EXPECT_TRUE(tested->IsEqual(*full)) << number;
  }
  const COS::ConstObjectPtr stream = document->GetCOSObjectForKindTest(COS::Object(COS::ObjID(11, 0)));
  COS::ObjectPtr skeleton;
  ASSERT_TRUE(document->GetCOSObjectSkeleton(COS::ObjID(11, 0), skeleton).empty());
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->type, COS::Object::Type::Stream);
  EXPECT_EQ(stream->text, "");
  EXPECT_EQ(stream->dictionary.Get("Name")->text, "");
  EXPECT_TRUE(stream->IsEqual(*skeleton));
  EXPECT_FALSE(document->GetCOSObjectForKindTest(COS::Object(COS::ObjID(99, 0))));
}

// An object tested again (an annotation merged copies of a file share) and
// the load of a tested record are served by the one read; a stream's kept
// skeleton never stands in for its load.
TEST(KindTestRead, RepeatedTestsAndTheLoadShareOneRead) {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(10, "<< /Type /Annot /Subtype /Link /Rect [1 2 3 4] /H /I >>");
  builder.Add(11, PdfBuilder::Stream("/Type /XObject /Subtype /Form /Name (form)", "abcd"));
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  const COS::ConstObjectPtr first = KindRead(*document, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, KindRead(*document, 10)) << "read from the file again";
  const COS::ConstObjectPtr stream = KindRead(*document, 11);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream, KindRead(*document, 11));
  EXPECT_EQ(2u, document->GetKeptKindTestReadCount());

  const COS::ObjectPtr loaded = document->LoadCOSObject(COS::ObjID(10, 0), false);
  EXPECT_EQ(first, loaded);
  const COS::ObjectPtr data = document->LoadCOSObject(COS::ObjID(11, 0), false);
  ASSERT_EQ(COS::Object::Type::Stream, data->type);
  EXPECT_EQ("abcd", data->text) << "a stream is loaded with its data";
  EXPECT_EQ("form", data->dictionary.Get("Name")->text);

  // The typed object built through the kind test reads as the file has it.
  ADP::Dictionary_AnnotationPtr link(*document, RefTo(10), true);
  ASSERT_FALSE(link.IsEmpty());
  EXPECT_EQ(ADP::Dictionary_Annotation::Subtype::Link, link->Subtype);
  EXPECT_EQ("<< /Type /Annot /Subtype /Link /Rect [1 2 3 4] /H /I >>", Text(link->SaveSerialize()));
  EXPECT_EQ(first, KindRead(*document, 10)) << "a loaded record is tested on its kept read";
}

// A record loaded before it was ever tested (a form's fields, walked before a
// page lists the same dictionaries as its annotations) is tested on the read
// its load made; a stream's load is never kept, and a changed record's
// test reads its own form.
TEST(KindTestRead, ALoadBeforeAnyTestServesTheLaterTests) {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(10, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /V (1) /Rect [1 2 3 4] >>");
  builder.Add(11, PdfBuilder::Stream("/Type /XObject /Subtype /Form", "abcd"));
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  ADP::Dictionary_InteractiveForm_FieldPtr field(*document, RefTo(10), true);
  ASSERT_FALSE(field.IsEmpty());
  ASSERT_EQ(ADP::Dictionary_InteractiveForm_Field::FT_Tx, field->FTValue);
  const COS::ObjectPtr loaded = document->LoadCOSObject(COS::ObjID(10, 0), false);
  EXPECT_EQ(loaded, KindRead(*document, 10)) << "read from the file again";
  EXPECT_EQ(1u, document->GetKeptKindTestReadCount());
  const COS::ObjectPtr data = document->LoadCOSObject(COS::ObjID(11, 0), false);
  ASSERT_EQ(COS::Object::Type::Stream, data->type);
  EXPECT_EQ(1u, document->GetKeptKindTestReadCount()) << "a stream's data is not kept";
  const COS::ConstObjectPtr skeleton = KindRead(*document, 11);
  ASSERT_TRUE(skeleton);
  EXPECT_EQ("", skeleton->text);

  field.MarkModified();
  field->FValue = 6;
  EXPECT_EQ(0u, document->GetKeptKindTestReadCount());
  const COS::ConstObjectPtr changed = KindRead(*document, 10);
  ASSERT_TRUE(changed);
  EXPECT_NE(loaded, changed);
  ASSERT_TRUE(changed->dictionary.Get("F"));
  EXPECT_EQ(0u, document->GetKeptKindTestReadCount()) << "a changed record's form is never kept";
}

// Whatever changes an object, and undo, redo and save, is seen by the next
// kind test and load: nothing kept outlives a change.
TEST(KindTestRead, ChangesUndoRedoAndSavesAreSeen) {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(10, "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Me) >>");
  builder.Add(12, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>");
  const std::string path = WorkDir("kindtestread") + "/note.pdf";
  WriteFile(path, builder.Build());
  const std::string asRead = "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Me) >>";
  const std::string changed = "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Me) /CA 0.5 >>";
  const std::unique_ptr<ADP::Document> document = OpenTypedFile(path);
  EXPECT_EQ(asRead, Text(KindRead(*document, 10)));
  ASSERT_TRUE(KindRead(*document, 12));
  ADP::Dictionary_AnnotationPtr note(*document, RefTo(10), true);
  ASSERT_FALSE(note.IsEmpty());
  ASSERT_TRUE(KindRead(*document, 10));

  document->TakeSnapshot();
  EXPECT_EQ(0u, document->GetKeptKindTestReadCount());
  ASSERT_TRUE(KindRead(*document, 12));
  note.MarkModified();
  note->markup.CA = 0.5;
  // The backup drops every kept read; the load that follows keeps the file's
  // form of the record read while still clean, never served for it again.
  EXPECT_EQ(1u, document->GetKeptKindTestReadCount()) << "a change drops the kept reads";
  EXPECT_EQ(changed, Text(KindRead(*document, 10)));
  EXPECT_EQ(changed, Text(KindRead(*document, 10)));
  EXPECT_EQ(0u, document->GetKeptKindTestReadCount()) << "a changed record's form is never kept";
  ASSERT_TRUE(KindRead(*document, 12));

  document->Undo(true);
  EXPECT_EQ(0u, document->GetKeptKindTestReadCount());
  EXPECT_EQ(asRead, Text(KindRead(*document, 10)));
  EXPECT_EQ(1.0, note->markup.CA);
  document->Redo();
  EXPECT_EQ(changed, Text(KindRead(*document, 10)));
  EXPECT_EQ(0.5, note->markup.CA);

  document->Save(nullptr);
  EXPECT_EQ(0u, document->GetKeptKindTestReadCount());
  const COS::ConstObjectPtr saved = KindRead(*document, 10);
  EXPECT_EQ(changed, Text(saved));
  EXPECT_EQ(saved, KindRead(*document, 10)) << "kept again once the record is the file's";
  EXPECT_EQ(changed, Text(document->LoadCOSObject(COS::ObjID(10, 0), false)));
  EXPECT_EQ(changed, Text(OpenTypedFile(path)->GetCOSObject(COS::ObjID(10, 0), false)));
}

// The kept reads are bounded in weight, the least recently used going
// first, and large objects are not kept at all.
TEST(KindTestRead, KeptReadsAreBounded) {
  // Each weighs 33: the dictionary, its array, 30 numbers and /M.
  std::string numbers;
  for (int i = 0; i < 30; ++i)
    numbers += " " + std::to_string(i);
  const uint64_t weight = 33;
  const uint64_t fitting = ADP::Document::MaxKeptKindTestWeight / weight;
  const COS::ObjNo count = COS::ObjNo(fitting + 50);
  PdfBuilder builder = PdfBuilder::WithCatalog();
  for (COS::ObjNo number = 10; number < 10 + count; ++number)
    builder.Add(number, "<< /N [" + numbers + "] /M " + std::to_string(number) + " >>");
  // Large by its elements, by elements nested deep in it, by a long string.
  std::string large = "[";
  for (uint64_t i = 0; i < ADP::Document::MaxKeptKindTestSize; ++i)
    large += " " + std::to_string(i);
  builder.Add(5, large + "]");
  builder.Add(6, "<< /Kids [ << /A " + large + "] >> ] >>");
  builder.Add(7, "<< /T (" + std::string(64 * ADP::Document::MaxKeptKindTestSize, 'x') + ") >>");
  builder.Add(8, "<< /T (" + std::string(64 * (ADP::Document::MaxKeptKindTestSize - 3), 'x') + ") >>");
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  const COS::ConstObjectPtr often = KindRead(*document, 10);
  for (COS::ObjNo number = 11; number < 10 + count; ++number) {
    ASSERT_TRUE(KindRead(*document, number)) << number;
    ASSERT_EQ(often, KindRead(*document, 10)) << "a read in use stays";
  }
  EXPECT_EQ(fitting, document->GetKeptKindTestReadCount());
  EXPECT_EQ(fitting * weight, document->GetKeptKindTestWeight());
  const COS::ConstObjectPtr dropped = KindRead(*document, 11);
  ASSERT_TRUE(dropped);
  EXPECT_EQ("11", dropped->dictionary.Get("M")->text);
  EXPECT_EQ(dropped, KindRead(*document, 11)) << "read again and kept";
  EXPECT_EQ(fitting, document->GetKeptKindTestReadCount());
  EXPECT_LE(document->GetKeptKindTestWeight(), ADP::Document::MaxKeptKindTestWeight);
  for (COS::ObjNo number : {5, 6, 7}) {
    const COS::ConstObjectPtr big = KindRead(*document, number);
    ASSERT_TRUE(big) << number;
    EXPECT_NE(big, KindRead(*document, number)) << number << ": a large object is read each time";
  }
  EXPECT_EQ(ADP::Document::MaxKeptKindTestSize, KindRead(*document, 5)->array.Size());
  const COS::ConstObjectPtr small = KindRead(*document, 8);
  EXPECT_EQ(small, KindRead(*document, 8)) << "just within the weight";
}

// A page's annotations, more of them than a bound by number would keep, are
// each read once: their kind tests on the page's load keep every read for the
// annotation's own load.
TEST(KindTestRead, APagesThousandsOfAnnotationsStayKeptForTheirLoads) {
  const COS::ObjNo annotations = 3000;
  PdfBuilder builder;
  builder.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string list;
  for (COS::ObjNo number = 10; number < 10 + annotations; ++number) {
    list += std::to_string(number) + " 0 R ";
    builder.Add(number, "<< /Type /Annot /Subtype /" + std::string(number % 2 ? "Square" : "Popup") +
                            " /Rect [0 0 10 10] /P 3 0 R /C [1 0 0] >>");
  }
  builder.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + list + "] >>");
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  ADP::Dictionary_PagePtr page(*document, std::make_shared<COS::Object>(COS::ObjID(3, 0)), true);
  ASSERT_FALSE(page.IsEmpty());
  ASSERT_FALSE(page->Annots.IsEmpty());
  ASSERT_EQ(size_t(annotations), page->Annots->size());
  EXPECT_EQ(size_t(annotations), document->GetKeptKindTestReadCount());
  for (const auto& item : *page->Annots) {
    ASSERT_FALSE(item.second.IsEmpty());
    const COS::ObjID id = item.second.GetObjID();
    const COS::ConstObjectPtr kept = KindRead(*document, id.number);
    EXPECT_EQ(kept, document->LoadCOSObject(id, false)) << id.number << " read twice";
  }
  EXPECT_EQ(size_t(annotations), document->GetKeptKindTestReadCount());
}

// While reads go unkept (on this thread), a kind test keeps nothing, a load
// takes the kept read it uses out of the kept reads, and what was kept
// before still serves; once the last scope ends, tests keep their reads again.
TEST(KindTestRead, UnkeptReadsAreNotKeptAndALoadTakesItsKeptReadAway) {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(10, "<< /Type /Annot /Subtype /Link /Rect [1 2 3 4] >>");
  builder.Add(11, "<< /Type /Annot /Subtype /Text /Rect [5 6 7 8] >>");
  builder.Add(12, "<< /Type /Annot /Subtype /Square /Rect [0 0 5 5] >>");
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  const COS::ConstObjectPtr kept = KindRead(*document, 10);
  ASSERT_TRUE(kept);
  EXPECT_EQ(1u, document->GetKeptKindTestReadCount());
  {
    const ADP::KindTestReadsUnkept unkept;
    EXPECT_TRUE(ADP::KindTestReadsUnkept::Active());
    const COS::ConstObjectPtr first = KindRead(*document, 11);
    ASSERT_TRUE(first);
    EXPECT_EQ("Text", first->dictionary.Get("Subtype")->text);
    EXPECT_NE(first, KindRead(*document, 11)) << "an unkept read is read again";
    EXPECT_EQ(kept, KindRead(*document, 10)) << "what was kept before still serves";
    {
      const ADP::KindTestReadsUnkept nested;
      ASSERT_TRUE(KindRead(*document, 12));
    }
    EXPECT_TRUE(ADP::KindTestReadsUnkept::Active()) << "the outer scope still holds";
    ASSERT_TRUE(KindRead(*document, 12));
    EXPECT_EQ(1u, document->GetKeptKindTestReadCount());
    // The load uses the kept read and takes it away; a load of an unkept
    // record reads the file and keeps nothing.
    EXPECT_EQ(kept, document->LoadCOSObject(COS::ObjID(10, 0), false));
    EXPECT_EQ(0u, document->GetKeptKindTestReadCount());
    EXPECT_EQ(0u, document->GetKeptKindTestWeight());
    EXPECT_EQ("Text", document->LoadCOSObject(COS::ObjID(11, 0), false)->dictionary.Get("Subtype")->text);
    EXPECT_EQ(0u, document->GetKeptKindTestReadCount());
  }
  EXPECT_FALSE(ADP::KindTestReadsUnkept::Active());
  const COS::ConstObjectPtr again = KindRead(*document, 12);
  EXPECT_EQ(again, KindRead(*document, 12)) << "kept again after the scope";
  EXPECT_EQ(1u, document->GetKeptKindTestReadCount());
  // The typed object built on an unkept read reads as the file has it.
  {
    const ADP::KindTestReadsUnkept unkept;
    ADP::Dictionary_AnnotationPtr note(*document, RefTo(11), true);
    ASSERT_FALSE(note.IsEmpty());
    EXPECT_EQ(ADP::Dictionary_Annotation::Subtype::Text, note->Subtype);
    EXPECT_EQ("<< /Type /Annot /Subtype /Text /Rect [5 6 7 8] >>", Text(note->SaveSerialize()));
  }
  EXPECT_EQ(1u, document->GetKeptKindTestReadCount());
}

} // namespace KindTestReadTestDetail
} // namespace MUZ
} // namespace Brevanteclor
