// Halftones and soft masks of the graphics state: the /Type tests of class
// and creator, the halftone types, entries read per type and every entry
// written back; the soft mask's required keys and its transfer function in
// either form.
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary_SoftMask.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Halftone.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace HalftoneAndSoftMaskTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_SoftMask;
using ADP::Halftone;

std::unique_ptr<ADP::Document> Doc() {
  return DocumentWith(
      {{5, "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Length 0 >>\nstream\n\nendstream"},
       {6, "<< /Type /Halftone /HalftoneType 6 /Width 2 /Height 2 /Filter /FlateDecode /Length " +
               std::to_string(Deflate("abcd").size()) + " >>\nstream\n" + Deflate("abcd") + "\nendstream"},
       {7, "<< /FunctionType 2 /Domain [0 1] /N 1 >>"}});
}

TEST(HalftoneRead, TypesAndTypeTests) {
  std::unique_ptr<ADP::Document> doc = Doc();
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* text;
    std::string code;
    int32_t type;
  };
  const Case cases[] = {
      {"<< /HalftoneType 5 /Default << /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >> /Cyan 9 "
       "0 R >>",
       "", 5},
      {"<< /Type /Halftone /HalftoneType 1 >>", "", 1},
      {"<< /HalftoneType 2 >>", syntax, 0},
      {"<< /HalftoneType 0 >>", syntax, 0},
      {"<< /HalftoneType /One >>", "", 0},
      {"<< >>", "", 0},
      {"<< /Type /Pattern /HalftoneType 1 >>", syntax, 0},
      {"[1]", syntax, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<Halftone> halftone;
    EXPECT_EQ(c.code, CodeOf([&] { halftone = std::make_unique<Halftone>(*doc, Parse(c.text)); }));
    if (halftone) {
      EXPECT_EQ(c.type, halftone->HalftoneType);
    }
  }
  // The creator refuses another /Type silently.
  EXPECT_TRUE(ADP::HalftonePtr(*doc, Parse("<< /Type /Pattern >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::HalftonePtr(*doc, Parse("<< /HalftoneType 1 >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::HalftonePtr(*doc, RefTo(6), true).IsEmpty());
  EXPECT_FALSE(ADP::HalftonePtr(*doc, RefTo(7), true).IsEmpty()); // a dictionary without /Type passes
}

TEST(HalftoneWrite, EveryEntryReadIsWrittenBack) {
  std::unique_ptr<ADP::Document> doc = Doc();
  const std::string screen = "<< /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round /TransferFunction 7 "
                             "0 R /HalftoneName (Screen) /Private 1 >>";
  Halftone halftone(*doc, Parse(screen));
  EXPECT_EQ(60, halftone.Frequency->GetDouble());
  EXPECT_EQ("Round", halftone.SpotFunctionName->text);
  EXPECT_TRUE(halftone.SpotFunctionFunction.IsEmpty());
  EXPECT_FALSE(halftone.TransferFunctionFunction.IsEmpty());
  EXPECT_EQ(Text(Parse(screen)), Text(halftone.SaveSerialize()));
  // Changed: /Type first, the members, then the rest.
  halftone.Angle.Reset();
  EXPECT_EQ("<< /Type /Halftone /HalftoneType 1 /HalftoneName (Screen) /Frequency 60 /SpotFunction /Round "
            "/TransferFunction 7 0 R /Private 1 >>",
            Text(halftone.SaveSerialize()));

  // A threshold stream keeps its data with its filter.
  ADP::HalftonePtr threshold(*doc, RefTo(6), false);
  EXPECT_EQ(6, threshold->HalftoneType);
  EXPECT_EQ(2, threshold->Width6->value);
  EXPECT_TRUE(threshold->Width16.IsEmpty());
  const COS::ObjectPtr written = threshold->SaveSerialize();
  EXPECT_EQ(COS::Object::Type::Stream, written->type);
  EXPECT_EQ(Deflate("abcd"), written->text);
  EXPECT_EQ("stream<< /Type /Halftone /HalftoneType 6 /Width 2 /Height 2 /Filter /FlateDecode >>", Text(written));

  Halftone fresh;
  EXPECT_EQ("<< /Type /Halftone >>", Text(fresh.SaveSerialize()));
}

// Each halftone type has its own group of members: the same key of two types
// (a transfer function, a width) goes to the group of the halftone's type.
TEST(HalftoneRead, EntriesGoToTheGroupOfTheirType) {
  std::unique_ptr<ADP::Document> doc = Doc();
  const Halftone six(*doc, Parse("<< /HalftoneType 6 /Width 2 /Height 3 /TransferFunction /Identity >>"));
  EXPECT_EQ("Identity", six.TransferFunction6Name->text);
  EXPECT_TRUE(six.TransferFunctionName.IsEmpty() && six.TransferFunction16Name.IsEmpty());
  EXPECT_EQ(3, six.Height6->value);
  const Halftone ten(*doc, Parse("<< /HalftoneType 10 /Xsquare 4 /Ysquare 5 /TransferFunction /Identity >>"));
  EXPECT_EQ("Identity", ten.TransferFunction10Name->text);
  EXPECT_EQ(5, ten.Ysquare->value);
  const Halftone sixteen(
      *doc, Parse("<< /HalftoneType 16 /Width 2 /Height 3 /Width2 4 /Height2 5 /TransferFunction /Identity >>"));
  EXPECT_EQ(2, sixteen.Width16->value);
  EXPECT_TRUE(sixteen.Width6.IsEmpty());
  EXPECT_EQ("Identity", sixteen.TransferFunction16Name->text);
  // Type 5: the default halftone is read, the colorants stay as read.
  const std::string five = "<< /HalftoneType 5 /Default << /HalftoneType 1 /Frequency 60 >> /Cyan << /HalftoneType 1 >> >>";
  const Halftone perColorant(*doc, Parse(five));
  EXPECT_FALSE(perColorant.Default.IsEmpty());
  EXPECT_TRUE(perColorant.Colorants.IsEmpty());
  EXPECT_EQ(Text(Parse(five)), Text(perColorant.SaveSerialize()));
  // No type: no group is read; the entries stay as read.
  const Halftone untyped(*doc, Parse("<< /TransferFunction /Identity >>"));
  EXPECT_TRUE(untyped.TransferFunctionName.IsEmpty());
  EXPECT_EQ("<< /TransferFunction /Identity >>", Text(untyped.SaveSerialize()));
}

TEST(HalftoneRead, DirectDefaultsNestAtMostSixteenDeep) {
  // Type 5 halftones nested directly through /Default, far deeper than any
  // real file: sixteen levels are built, the deepest is refused and kept as
  // read, so the whole writes back unchanged.
  std::unique_ptr<ADP::Document> doc = Doc();
  std::string text = "<< /HalftoneType 1 /Frequency 60 >>";
  for (int i = 0; i < 40; ++i)
    text = "<< /HalftoneType 5 /Default " + text + " >>";
  const Halftone top(*doc, Parse(text));
  int built = 1;
  for (const Halftone* h = &top; !h->Default.IsEmpty(); h = &*h->Default)
    ++built;
  EXPECT_EQ(16, built);
  EXPECT_EQ(Text(Parse(text)), Text(top.SaveSerialize()));
}

TEST(SoftMask, RequiredKeysAndTransferForms) {
  std::unique_ptr<ADP::Document> doc = Doc();
  struct Case {
    const char* text;
    std::string code;
  };
  const Case cases[] = {
      {"<< /S /Luminosity /G 5 0 R >>", ""},
      {"<< /Type /Mask /S /Alpha /G 5 0 R >>", ""},
      {"<< /Type /Group /S /Alpha /G 5 0 R >>", Code(ERR_PDF_SYNTAX)},
      {"<< /S /Beta /G 5 0 R >>", Code(ERR_PDF_SYNTAX)},
      {"<< /S (Alpha) /G 5 0 R >>", Code(ERR_PDF_SYNTAX)},
      {"<< /S /Alpha >>", Code(ERR_PDF_SYNTAX)},
      {"<< /G 5 0 R >>", Code(ERR_PDF_SYNTAX)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, CodeAndDataOf([&] { Dictionary_SoftMask(*doc, Parse(c.text)); })) << c.text;
  }

  Dictionary_SoftMask luminosity(*doc, Parse("<< /S /Luminosity /G 5 0 R /BC [1 (x) 0] /TR /Identity >>"));
  EXPECT_EQ(Dictionary_SoftMask::S::Luminosity, luminosity.S);
  ASSERT_EQ(3u, luminosity.BC->size());
  EXPECT_TRUE((*luminosity.BC)[1].IsEmpty());
  EXPECT_FALSE(luminosity.TRName.IsEmpty());
  EXPECT_TRUE(luminosity.TRFunction.IsEmpty());
  luminosity.S = Dictionary_SoftMask::S::Alpha;
  EXPECT_EQ("<< /Type /Mask /S /Alpha /G 5 0 R /BC [1 (x) 0] /TR /Identity >>", Text(luminosity.SaveSerialize()));

  Dictionary_SoftMask function(*doc, Parse("<< /S /Alpha /G 5 0 R /TR << /FunctionType 2 /Domain [0 1] /N 2 >> >>"));
  EXPECT_FALSE(function.TRFunction.IsEmpty());
  EXPECT_TRUE(function.TRName.IsEmpty());
  EXPECT_EQ(2.0, function.TRFunction->N);
  Dictionary_SoftMask number(*doc, Parse("<< /S /Alpha /G 5 0 R /TR 5 >>"));
  EXPECT_TRUE(number.TRFunction.IsEmpty() && number.TRName.IsEmpty());

  // A group that is no form leaves the member empty without failing the
  // mask; a reference is bound unread, whatever it holds.
  const struct {
    const char* group;
    bool bound;
  } groups[] = {{"5", false},       {"<< /Subtype /Form /BBox [0 0 1 1] >>", false},
                {"[5 0 R]", false}, {"/Form", false},
                {"5 0 R", true},    {"7 0 R", true}};
  for (const auto& g : groups) {
    const std::string text = std::string("<< /S /Alpha /G ") + g.group + " >>";
    std::unique_ptr<Dictionary_SoftMask> mask;
    EXPECT_EQ("", CodeAndDataOf([&] { mask = std::make_unique<Dictionary_SoftMask>(*doc, Parse(text)); })) << text;
    ASSERT_TRUE(mask) << text;
    EXPECT_EQ(g.bound, !mask->G.IsEmpty()) << text;
    EXPECT_FALSE(mask->G.IsLoaded()) << text;
    EXPECT_EQ("<< /Type /Mask /S /Alpha /G " + std::string(g.group) + " >>", Text(mask->SaveSerialize())) << text;
  }

  EXPECT_TRUE(ADP::Dictionary_SoftMaskPtr(*doc, Parse("<< /Type /Group /S /Alpha /G 5 0 R >>"), false).IsEmpty());
  Dictionary_SoftMask fresh;
  EXPECT_EQ("<< /Type /Mask /S /Alpha >>", Text(fresh.SaveSerialize()));
}

} // namespace HalftoneAndSoftMaskTestDetail
} // namespace MUZ
} // namespace Brevanteclor
