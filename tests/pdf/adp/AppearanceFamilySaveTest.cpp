// Appearance, appearance characteristics, file specification (a plain
// string one too), fixed print and destination dictionaries held as indirect
// objects: a full save that rewrites each through its class keeps every
// entry, and edits made through the members reach the saved file.
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_FixedPrint.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace AppearanceFamilySaveTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Document;
using COS::ObjID;

// Object bodies by number, both the source of the test file and the reference the rewritten
// objects are compared with. Objects 3 to 8 are rewritten through their classes; 9 to 12 are what
// they refer to: a page, two form streams and a small dictionary. Some entries are wrong on
// purpose, such as /TP 7, /V 1 and the (x) inside /Matrix, to show that a refused value still
// survives.
const std::map<COS::ObjNo, std::string>& Bodies() {
  static const std::map<COS::ObjNo, std::string> bodies{
      {3, "<< /N << /On 10 0 R /Off 11 0 R >> /D 10 0 R /XPriv 1 >>"},
      {4, "<< /TP 7 /R 90 /BC [1 0 0] /IF << /SW /N >> >>"},
      {5, "(plain.pdf)"},
      {6, "<< /Type /F /F (a.pdf) /UF <FEFF0061> /CI 12 0 R /V 1 >>"},
      {7, "<< /Type /FixedPrint /Matrix [1 0 (x) 1 0 0] /H 0.5 >>"},
      {8, "<< /D [9 0 R /Fit] /Type /Foo >>"},
      {9, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"},
      {10, PdfBuilder::Stream("/Subtype /Form /BBox [0 0 1 1]", "0 g")},
      {11, PdfBuilder::Stream("/Subtype /Form /BBox [0 0 1 1]", "1 g")},
      {12, "<< /A 1 >>"},
  };
  return bodies;
}

std::string Build() {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  for (const auto& body : Bodies())
    builder.Add(body.first, body.second);
  return builder.Build();
}

// The typed pointer of object n, marked for rewriting and loaded.
template <class T> ADP::Memory::SwapablePtr<T> Touch(Document& document, COS::ObjNo number) {
  ADP::Memory::SwapablePtr<T> pointer(document.GetObjectPtr(ObjID(number, 0)));
  pointer.MarkModified();
  (void)&*pointer;
  return pointer;
}

// Saves in full to an empty stream and returns its bytes, so the result can be opened as a new
// document. The full save has to be requested before SaveTo.
std::string SaveAside(Document& document) {
  IO::Stream::Ptr target = StreamOver("");
  document.SetFullSave();
  document.SaveTo(target, nullptr);
  std::string saved;
  target->GetChars(0, static_cast<size_t>(target->GetSize()), saved);
  return saved;
}

TEST(AppearanceFamilySave, UntouchedContentSurvivesARewriteThroughTheClasses) {
  std::vector<std::string> warnings;
  const ADP::WarningSink previous = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  auto document = OpenTyped(Build());
  Touch<ADP::Dictionary_Appearance>(*document, 3);
  Touch<ADP::Dictionary_AppearanceCharacteristics>(*document, 4);
  auto plain = Touch<ADP::Dictionary_FileSpecification>(*document, 5);
  EXPECT_TRUE(plain->IsPlainString());
  Touch<ADP::Dictionary_FileSpecification>(*document, 6);
  Touch<ADP::Dictionary_FixedPrint>(*document, 7);
  Touch<ADP::Dictionary_Destination>(*document, 8);
  const std::string saved = SaveAside(*document);
  // The sink refers to the local vector, so it is put back before the checks, where a failing
  // ASSERT would leave the function early.
  ADP::SetWarningSink(previous);

  auto reopened = OpenTyped(saved);
  for (COS::ObjNo number = 3; number <= 8; ++number) {
    const COS::ObjectPtr original = Parse(Bodies().at(number));
    const COS::ObjectPtr written = reopened->GetCOSObject(ObjID(number, 0), false);
    ASSERT_TRUE(written) << number;
    ASSERT_EQ(original->type, written->type) << number;
    // Object 5 is a bare string with no entries to walk, so its whole text is compared.
    if (original->type != COS::Object::Type::Dictionary) {
      EXPECT_EQ(Text(original), Text(written)) << number;
      continue;
    }
    // Every entry with its PDF text; nothing added.
    for (const COS::DicItem& item : original->dictionary) {
      // Looked up by key because a rewrite may reorder entries; the size check below catches
      // additions.
      const COS::ConstObjectPtr value = written->dictionary.Get(item.key);
      ASSERT_TRUE(value) << number << " lost /" << item.key;
      EXPECT_EQ(Text(item.value), Text(value)) << number << " /" << item.key;
    }
    EXPECT_EQ(original->dictionary.Size(), written->dictionary.Size()) << number << ": " << Text(written);
  }
  // The refused values said so: /TP 7, /V 1, the matrix.
  EXPECT_EQ(3u, warnings.size());
}

TEST(AppearanceFamilySave, EditsReachTheSavedFile) {
  auto document = OpenTyped(Build());
  auto ap = Touch<ADP::Dictionary_Appearance>(*document, 3);
  // The edited map is written in byte order: On, Off becomes Mixed, Off, On.
  ap->N_Dictionary->items["Mixed"] = ADP::Dictionary_Appearance::FormPtr(*document, RefTo(11), false);
  ap->D_Form.Reset();
  auto mk = Touch<ADP::Dictionary_AppearanceCharacteristics>(*document, 4);
  mk->R = KOB::RightAnglesDegs(180, true);
  // /IF is a direct dictionary inside object 4, so this edit is saved as part of its marked owner.
  mk->IF->SW = 1;
  auto plain = Touch<ADP::Dictionary_FileSpecification>(*document, 5);
  // The object stays a plain string and does not turn into a dictionary.
  plain->F = "renamed.pdf";
  auto spec = Touch<ADP::Dictionary_FileSpecification>(*document, 6);
  spec->V = true;
  auto print = Touch<ADP::Dictionary_FixedPrint>(*document, 7);
  // Elements 0, 1, 4 and 5 are not assigned, yet come out as 1 0 0 0, and the refused (x) is gone.
  print->Matrix[2] = 0; // the program states the matrix in full
  print->Matrix[3] = 2;
  auto destination = Touch<ADP::Dictionary_Destination>(*document, 8);
  destination->D->type = ADP::Destination::FitB;
  auto reopened = OpenTyped(SaveAside(*document));

  // Reads the raw object, so the expected texts also fix the key order.
  auto text = [&reopened](COS::ObjNo number) { return Text(reopened->GetCOSObject(ObjID(number, 0), false)); };
  EXPECT_EQ("<< /N << /Mixed 11 0 R /Off 11 0 R /On 10 0 R >> /XPriv 1 >>", text(3));
  // /TP was not edited, so its refused 7 is still written, after the entries the class took.
  EXPECT_EQ("<< /R 180 /BC [1 0 0] /IF << /SW /B >> /TP 7 >>", text(4));
  EXPECT_EQ("(renamed.pdf)", text(5));
  // The hex string returns as a literal with the same four bytes. The explicit length keeps the
  // zero byte, and splitting the literal stops the a from joining the \x00 escape.
  EXPECT_EQ("<< /Type /F /F (a.pdf) /UF (" +
                std::string("\xFE\xFF\x00"
                            "a",
                            4) +
                ") /V true /CI 12 0 R >>",
            text(6));
  EXPECT_EQ("<< /Type /FixedPrint /Matrix [1 0 0 2 0 0] /H 0.5 >>", text(7));
  EXPECT_EQ("<< /D [9 0 R /FitB] /Type /Foo >>", text(8));
}

} // namespace AppearanceFamilySaveTestDetail
} // namespace MUZ
} // namespace Brevanteclor
