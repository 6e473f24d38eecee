// The typed bases: kind checks of the constructors, and what Stream and Stub
// write back. Streams that nobody changed keep their stored bytes and filters.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AdpTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace TypedBasesTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::Object;
using COS::ObjID;

// The bases are abstract; these complete them as plainly as possible.
struct PlainDictionary : ADP::DictionaryBase {
  PlainDictionary(Document& d, const COS::ConstObjectPtr& o) : DictionaryBase(d, o) {}
  // The result is a bare default Object. The tests below use this class and the next only for
  // their constructors and swapping priority, so nothing reads what they would write.
  COS::ObjectPtr SaveSerialize() const override { return std::make_shared<Object>(); }
};
struct PlainArray : ADP::ArrayBase {
  PlainArray(Document& d, const COS::ConstObjectPtr& o) : ArrayBase(d, o) {}
  COS::ObjectPtr SaveSerialize() const override { return std::make_shared<Object>(); }
};

// The plain text behind all three streams, so each route of decoding is checked against the same
// value.
const std::string kText = "BT /F1 12 Tf (Hello) Tj ET";

// 3: Flate stream with extra keys; 4: unfiltered stream; 5: ASCIIHex then Flate.
std::string StreamsFile() {
  // The builder supplies objects 1 and 2, which the tests use as a dictionary and as the holder of
  // a /Kids array; the streams are therefore numbered from 3.
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, PdfBuilder::Stream("/Filter /FlateDecode /Extra (kept) /Type /XObject", Deflate(kText)));
  b.Add(4, PdfBuilder::Stream("/Custom [1 2]", kText));
  std::string hex;
  // The bytes are taken as unsigned char because a negative char would index before the digit
  // table. The high half goes first: 0x78 gives digits[7] and digits[8], so "78".
  for (unsigned char c : Deflate(kText)) {
    static const char digits[] = "0123456789ABCDEF";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  // /Filter lists the filters in the order of decoding, so the data is built the other way round:
  // deflated first, then turned into hex. The ">" ends ASCIIHex data, and /DecodeParms holds one
  // null per filter.
  b.Add(5, PdfBuilder::Stream("/Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms [null null]", hex + ">"));
  return b.Build();
}

class TypedBasesTest : public ::testing::Test {
protected:
  // Each test gets a freshly opened document, so a stream altered by SetData in one test cannot
  // show up in another.
  void SetUp() override { doc = OpenTyped(StreamsFile()); }
  std::unique_ptr<Document> doc;
};

TEST_F(TypedBasesTest, ConstructorsCheckTheKind) {
  // The array is copied into an Object of its own, because the constructors take a shared pointer
  // to a whole value and not to an entry inside another dictionary.
  const COS::ConstObjectPtr array =
      std::make_shared<Object>(*doc->GetCOSObject(ObjID(2, 0), true)->dictionary.Get("Kids"));
  const COS::ConstObjectPtr dictionary = doc->GetCOSObject(ObjID(1, 0), true);
  const COS::ConstObjectPtr stream = doc->GetCOSObject(ObjID(4, 0), false);
  const COS::ConstObjectPtr none;
  // The code for a wrong kind depends on the base: dictionaries and streams report ERR_PDF_SYNTAX,
  // arrays ERR_WRONG_PARAM. A null object is ERR_WRONG_PARAM for every class tried here. Callers
  // that tell damaged files from bad arguments by code rely on this split.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { PlainDictionary(*doc, array); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { PlainArray(*doc, dictionary); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::Stream(*doc, dictionary); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { PlainDictionary(*doc, none); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { PlainArray(*doc, none); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::Stream(*doc, none); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { ADP::Stub(*doc, none); }));
  EXPECT_EQ("", CodeOf([&] { PlainDictionary(*doc, dictionary); }));
  EXPECT_EQ("", CodeOf([&] { PlainArray(*doc, array); }));
  EXPECT_EQ("", CodeOf([&] { ADP::Stream(*doc, stream); }));

  // The priority belongs to the class and not to the content: even a default-built Stream or Stub,
  // holding nothing, answers Bulky.
  EXPECT_EQ(ADP::Memory::Swapable::Structure, PlainDictionary(*doc, dictionary).GetSwappingPriority());
  EXPECT_EQ(ADP::Memory::Swapable::Structure, PlainArray(*doc, array).GetSwappingPriority());
  EXPECT_EQ(ADP::Memory::Swapable::Bulky, ADP::Stream().GetSwappingPriority());
  EXPECT_EQ(ADP::Memory::Swapable::Bulky, ADP::Stub().GetSwappingPriority());
}

// A refusal of a base is one record naming the base's own constructor by its
// full signature, with no data: a caller can tell which check failed.
TEST_F(TypedBasesTest, RefusalsNameTheRefusingConstructor) {
  const COS::ConstObjectPtr array =
      std::make_shared<Object>(*doc->GetCOSObject(ObjID(2, 0), true)->dictionary.Get("Kids"));
  const COS::ConstObjectPtr dictionary = doc->GetCOSObject(ObjID(1, 0), true);
  const COS::ConstObjectPtr none;
  struct Case {
    const char* name;
    std::function<void()> build;
    ErrorCode code;
    // The start of the expected signature. It stops before the type of the second parameter, whose
    // spelling varies between compilers and libraries. The null case names CommonProperties and
    // not DictionaryBase, so the null check has to run before the check of the kind.
    const char* raiser;
  };
  const std::vector<Case> cases = {
      {"array as dictionary", [&] { PlainDictionary(*doc, array); }, ERR_PDF_SYNTAX,
       "Brevanteclor::MUZ::ADP::DictionaryBase::DictionaryBase(Brevanteclor::MUZ::ADP::Document&, "},
      {"null dictionary", [&] { PlainDictionary(*doc, none); }, ERR_WRONG_PARAM,
       "Brevanteclor::MUZ::ADP::CommonProperties::CommonProperties("},
      {"dictionary as array", [&] { PlainArray(*doc, dictionary); }, ERR_WRONG_PARAM,
       "Brevanteclor::MUZ::ADP::ArrayBase::ArrayBase(Brevanteclor::MUZ::ADP::Document&, "},
      {"dictionary as stream", [&] { ADP::Stream(*doc, dictionary); }, ERR_PDF_SYNTAX,
       "Brevanteclor::MUZ::ADP::StreamBase::StreamBase(Brevanteclor::MUZ::ADP::Document&, "},
  };
  for (const Case& c : cases) {
    try {
      c.build();
      ADD_FAILURE() << c.name << ": built";
    } catch (const KOB::Errors& errors) {
      // Exactly one record: no constructor further out may catch the error and add its own. The
      // assertion also keeps back() from being called on an empty list.
      ASSERT_EQ(1u, errors.size()) << c.name;
      EXPECT_EQ(Code(c.code), errors.back().GetCode()) << c.name;
      // Position 0 means that the function name begins with the expected text; a match further
      // inside would not count.
      EXPECT_EQ(0u, std::string(errors.back().GetFunction()).find(c.raiser))
          << c.name << ": " << errors.back().GetFunction();
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(errors.back().GetData(i).empty()) << c.name << " data " << i;
    }
  }
}

TEST_F(TypedBasesTest, UnchangedStreamIsWrittenWithItsFiltersAndBytes) {
  // Object 3 as loaded through the document: still encoded until asked.
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(3, 0)));
  // This has to be asked before the first GetData, which decodes the stream and turns the answer
  // to true.
  EXPECT_FALSE(stream->IsDecoded());
  const COS::ObjectPtr stored = doc->GetCOSObject(ObjID(3, 0), false);
  COS::ObjectPtr written = stream->SaveSerialize();
  EXPECT_EQ(stored->text, written->text); // the Flate bytes, not re-encoded
  ASSERT_TRUE(written->dictionary.Get("Filter"));
  EXPECT_EQ("FlateDecode", written->dictionary.Get("Filter")->text);
  // Entries the class does not model come back too, after its own.
  ASSERT_TRUE(written->dictionary.Get("Extra"));
  EXPECT_EQ("kept", written->dictionary.Get("Extra")->text);
  EXPECT_EQ("XObject", written->dictionary.Get("Type")->text);

  // Reading the data decodes it, and still changes nothing written.
  EXPECT_EQ(kText, stream->GetData());
  // Being decoded and being changed are separate states. Only the second may alter the output, so
  // saving after a mere read must still yield the Flate bytes together with their /Filter.
  EXPECT_TRUE(stream->IsDecoded());
  EXPECT_FALSE(stream->IsDataChanged());
  written = stream->SaveSerialize();
  EXPECT_EQ(stored->text, written->text);

  // A chain of filters with its parameters is kept as it was.
  ADP::StreamPtr chained(doc->GetObjectPtr(ObjID(5, 0)));
  EXPECT_EQ(kText, chained->GetData());
  const COS::ObjectPtr chainWritten = chained->SaveSerialize();
  // The stored text here is the hex form. Equality shows that neither layer was removed, which
  // must go together with both filter names staying in the dictionary.
  EXPECT_EQ(doc->GetCOSObject(ObjID(5, 0), false)->text, chainWritten->text);
  ASSERT_TRUE(chainWritten->dictionary.Get("Filter"));
  EXPECT_EQ(2u, chainWritten->dictionary.Get("Filter")->array.Size());
  EXPECT_TRUE(chainWritten->dictionary.Get("DecodeParms"));
}

TEST_F(TypedBasesTest, NewDataIsWrittenDecodedWithoutFilters) {
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(3, 0)));
  // The data is replaced while the stream is still encoded, so GetData must return the new text
  // and not decode the old bytes over it.
  stream->SetData("new content");
  EXPECT_TRUE(stream->IsDataChanged());
  EXPECT_EQ("new content", stream->GetData());
  const COS::ObjectPtr written = stream->SaveSerialize();
  EXPECT_EQ(Object::Type::Stream, written->type);
  EXPECT_EQ("new content", written->text);
  // The text is now plain. If /FlateDecode stayed, a reader would try to inflate "new content" and
  // fail.
  EXPECT_FALSE(written->dictionary.Get("Filter"));
  EXPECT_FALSE(written->dictionary.Get("DecodeParms"));
  EXPECT_TRUE(written->dictionary.Get("Extra")); // unmodelled entries stay

  // Unfiltered stream: its data is the stored bytes; its keys come back.
  ADP::StreamPtr plain(doc->GetObjectPtr(ObjID(4, 0)));
  EXPECT_EQ(kText, plain->GetData());
  const COS::ObjectPtr plainWritten = plain->SaveSerialize();
  EXPECT_EQ(kText, plainWritten->text);
  ASSERT_TRUE(plainWritten->dictionary.Get("Custom"));
  EXPECT_FALSE(plainWritten->dictionary.Get("Length")); // belongs to the data: the writer sets it

  // A stream built without a document or a source object can still be saved: it gives a stream
  // with empty text and no entries, not an error.
  ADP::Stream fresh;
  const COS::ObjectPtr empty = fresh.SaveSerialize();
  EXPECT_EQ(Object::Type::Stream, empty->type);
  EXPECT_EQ("", empty->text);
  EXPECT_EQ(0u, empty->dictionary.Size());
}

TEST_F(TypedBasesTest, SerializedFormSharesNothingWithTheObject) {
  ADP::StreamPtr stream(doc->GetObjectPtr(ObjID(3, 0)));
  COS::ObjectPtr first = stream->SaveSerialize();
  // Both the text and an entry of the first result are altered. If either were shared with the
  // typed stream, the second save would show "changed" or "other".
  first->text = "changed";
  first->dictionary.Set("Extra", std::make_shared<Object>(std::string("other"), false));
  const COS::ObjectPtr second = stream->SaveSerialize();
  EXPECT_NE("changed", second->text);
  EXPECT_EQ("kept", second->dictionary.Get("Extra")->text);
}

TEST_F(TypedBasesTest, StubKeepsAnyValueAsRead) {
  const COS::ConstObjectPtr source = doc->GetCOSObject(ObjID(1, 0), true);
  ADP::Stub stub(*doc, source);
  const COS::ObjectPtr copy = stub.SaveSerialize();
  EXPECT_TRUE(copy->IsEqual(*source));
  // Equal in content but a different object: the caller owns the result and may edit it, as the
  // next step does.
  EXPECT_NE(source.get(), copy.get());
  copy->dictionary.Set("Type", std::make_shared<Object>(std::string("Changed"), true));
  EXPECT_TRUE(stub.SaveSerialize()->IsEqual(*source)); // changing the result changes nothing kept

  // Any kind, streams with their stored bytes.
  const COS::ConstObjectPtr stored = doc->GetCOSObject(ObjID(3, 0), false);
  ADP::Stub streamStub(*doc, stored);
  EXPECT_EQ(stored->text, streamStub.SaveSerialize()->text);
  // The footprint follows the capacity of the text and not its length, so memory that is reserved
  // but unused is counted too.
  EXPECT_EQ(stored->text.capacity(), streamStub.GetMemoryFootprint());
  ADP::Stub numberStub(*doc, std::make_shared<Object>(int64_t(7)));
  EXPECT_EQ("7", numberStub.SaveSerialize()->text);

  // A default-built stub has no value to give back, and saving it raises an error instead of
  // writing an empty object.
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([] { ADP::Stub().SaveSerialize(); }));
}

// A dictionary class that models nothing: every entry is kept as read.
struct KeepingDictionary : ADP::DictionaryBase {
  // The base constructor runs first and refuses a null object or one of another kind, so the body
  // can dereference the pointer without a check of its own.
  KeepingDictionary(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    KeepAllEntries(*object);
  }
  COS::ObjectPtr SaveSerialize() const override { return SerializeKeptEntries(); }
};

TEST_F(TypedBasesTest, UntypedDictionaryKeepsEveryEntryInOrder) {
  // The object has to be made a dictionary before entries are set. The keys are deliberately
  // unsorted: a container that sorted them would give Alpha, Mid, Zeta and fail the checks by
  // index below.
  COS::ObjectPtr ordered = std::make_shared<Object>();
  ordered->MakeDictionary();
  for (const char* key : {"Zeta", "Alpha", "Mid"})
    ordered->dictionary.Set(key, std::make_shared<Object>(std::string(key), true));
  KeepingDictionary kept(*doc, ordered);
  const COS::ObjectPtr written = kept.SaveSerialize();
  // The size is asserted first because the next lines index entries 0 to 2 directly.
  ASSERT_EQ(3u, written->dictionary.Size());
  EXPECT_EQ("Zeta", written->dictionary[0].key);
  EXPECT_EQ("Alpha", written->dictionary[1].key);
  EXPECT_EQ("Mid", written->dictionary[2].key);
  EXPECT_TRUE(written->IsEqual(*ordered));
}

} // namespace TypedBasesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
