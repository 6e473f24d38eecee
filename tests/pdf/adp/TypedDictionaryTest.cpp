// The table-driven typed dictionaries: reading with the /Type check and the
// per-key rules, lenient optional keys (refused values kept as read and
// warned about), strict and required keys, writing in table order followed by
// the unmodelled entries, and the values as read surviving an edit of another
// key. Shown on the bead, thread, border style and border effect classes and
// on a small test class for the rules those do not use.
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Bead.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace TypedDictionaryTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Bead;
using ADP::Dictionary_BorderEffect;
using ADP::Dictionary_BorderStyle;
using ADP::Dictionary_Thread;
using ADP::Document;
using ADP::KeyNeed;
using ADP::KeyTable;
using ADP::KeyWrite;

// Collects the warnings given while it lives.
struct WarningCapture {
  WarningCapture() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~WarningCapture() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// A class for the rules the real classes of this file do not use: a required
// integer, a strict flag, an optional text, byte string and name, a required
// /Type, and one key read into two alternative members.
struct Probe : ADP::TypedDictionary {
  enum class Mode : int32_t { Fast = 0, Slow = 1, Unstated = 2 };
  Probe() { SetDefaults(Table()); }
  Probe(Document& document, const COS::ConstObjectPtr& object) : TypedDictionary(document, object) {
    ReadKeys(document, object, Table());
  }
  static bool Accepts(Document& document, const COS::Object& object) { return AcceptsTable(document, object, Table()); }
  static const KeyTable& Table() {
    static const char* const modes[] = {"Fast", "Slow", nullptr};
    static const KeyTable table{
        "Probe",
        "Probe",
        ADP::CreatorCheck::RequiredType,
        ADP::TypeWrite::AsRead,
        {
            ADP::Keys::Int<&Probe::Count>("Count", 0, KeyWrite::Always, KeyNeed::Required),
            ADP::Keys::Flag<&Probe::Open>("Open", false, KeyWrite::UnlessDefault, KeyNeed::Strict, "1.4"),
            ADP::Keys::Text<&Probe::Title>("Title"),
            ADP::Keys::Bytes<&Probe::ID>("ID", KeyNeed::Optional, "1.6"),
            ADP::Keys::NameText<&Probe::Kind>("Kind"),
            ADP::Keys::Choice<&Probe::How>("How", modes, 2, KeyWrite::UnlessDefault),
            ADP::Keys::Pointer<&Probe::M_Date>("M", KeyNeed::Optional, "1.0", true),
            ADP::Keys::Pointer<&Probe::M_TextString>("M", KeyNeed::Optional, "1.0", true),
        }};
    return table;
  }
  const KeyTable& GetKeyTable() const override { return Table(); }

  int32_t Count;
  bool Open;
  ADP::TextString Title;
  std::string ID;
  std::string Kind;
  Mode How;
  ADP::Memory::SwapablePtr<ADP::Date> M_Date;
  ADP::Memory::SwapablePtr<ADP::TextString> M_TextString;
};

class TypedDictionaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 5: a thread; 6: a bead; 7: a dictionary with another /Type; 8: a number;
    // 9: the name /Bead; 12: a page.
    doc = DocumentWith({{5, "<< /Type /Thread /F 6 0 R >>"},
                        {6, "<< /Type /Bead /T 5 0 R /N 6 0 R /V 6 0 R /P 12 0 R /R [1 2 3 4] >>"},
                        {7, "<< /Type /Thread >>"},
                        {8, "42"},
                        {9, "/Bead"},
                        {12, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}});
  }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  template <class T> std::string RoundTrip(const std::string& text) { return Text(Read<T>(text)->SaveSerialize()); }

  std::unique_ptr<Document> doc;
  WarningCapture warnings;
};

// ---- the bead, the complete example of the pattern ----

TEST_F(TypedDictionaryTest, BeadReadsItsKeysAndWritesThemInTableOrder) {
  auto bead = Read<Dictionary_Bead>("<< /R [10 20 30 40] /P 12 0 R /N 6 0 R /T 5 0 R /V << /Type /Bead >> >>");
  EXPECT_TRUE(bead->T.IsIndirect());
  EXPECT_FALSE(bead->T.IsLoaded()); // bound, not read
  EXPECT_EQ(6u, bead->N.GetObjID().number);
  EXPECT_TRUE(bead->V.IsDirect());
  EXPECT_TRUE(bead->V.IsLoaded()); // a direct dictionary is built at once
  EXPECT_EQ(10, bead->R[0]);
  EXPECT_EQ(40, bead->R[3]);
  // Keys in table order; the unchanged V nested as read.
  EXPECT_EQ("<< /Type /Bead /T 5 0 R /N 6 0 R /V << /Type /Bead >> /P 12 0 R /R [10 20 30 40] >>",
            Text(bead->SaveSerialize()));
  EXPECT_FALSE(bead->N.IsLoaded()); // writing a reference does not load it
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(TypedDictionaryTest, BeadRectangleIsReadLeniently) {
  struct Case {
    const char* dictionary;
    double r0, r1, r2, r3;
    const char* written; // unchanged R comes back as read
  };
  const Case cases[] = {
      {"<< /R [10 20 30 40] >>", 10, 20, 30, 40, "<< /Type /Bead /R [10 20 30 40] >>"},
      {"<< /R [10 20 30] >>", 0, 0, 0, 0, "<< /Type /Bead /R [10 20 30] >>"},
      {"<< /R [10 20 (x) 40] >>", 0, 0, 0, 0, "<< /Type /Bead /R [10 20 (x) 40] >>"},
      {"<< >>", 0, 0, 0, 0, "<< /Type /Bead /R [0 0 0 0] >>"},
      {"<< /Type /Bead /R 8 0 R >>", 0, 0, 0, 0, "<< /Type /Bead /R 8 0 R >>"},
  };
  for (const Case& c : cases) {
    auto bead = Read<Dictionary_Bead>(c.dictionary);
    EXPECT_EQ(c.r0, bead->R[0]) << c.dictionary;
    EXPECT_EQ(c.r1, bead->R[1]) << c.dictionary;
    EXPECT_EQ(c.r2, bead->R[2]) << c.dictionary;
    EXPECT_EQ(c.r3, bead->R[3]) << c.dictionary;
    EXPECT_EQ(c.written, Text(bead->SaveSerialize())) << c.dictionary;
  }
  // Three of the five were refused and said so.
  EXPECT_EQ(3u, warnings.texts.size());
}

TEST_F(TypedDictionaryTest, EditedRectangleReplacesTheValueAsRead) {
  // The refused value left the member at its default; the edit replaces it.
  auto bead = Read<Dictionary_Bead>("<< /R [10 20 (x) 40] >>");
  EXPECT_EQ(0, bead->R[0]);
  bead->R[0] = 10;
  bead->R[1] = 20;
  bead->R[2] = 30;
  bead->R[3] = 40;
  EXPECT_EQ("<< /Type /Bead /R [10 20 30 40] >>", Text(bead->SaveSerialize()));
}

TEST_F(TypedDictionaryTest, BeadTypeCheck) {
  EXPECT_EQ("", CodeOf([&] { Read<Dictionary_Bead>("<< /R [1 2 3 4] >>"); }));
  EXPECT_EQ("", CodeOf([&] { Read<Dictionary_Bead>("<< /Type 9 0 R >>"); }));  // a reference to /Bead
  EXPECT_EQ("", CodeOf([&] { Read<Dictionary_Bead>("<< /Type 99 0 R >>"); })); // unresolvable: as absent
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_Bead>("<< /Type /Thread >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_Bead>("<< /Type (Bead) >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_Bead>("[1 2]"); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { Dictionary_Bead(*doc, nullptr); }));
  // The creator has the type check: a mismatch leaves the pointer empty.
  EXPECT_TRUE(ADP::Dictionary_BeadPtr(*doc, Parse("<< /Type /Thread >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_BeadPtr(*doc, Parse("<< /Type /Bead >>"), false).IsEmpty());
  // With the kind check a reference must lead to a bead.
  EXPECT_FALSE(ADP::Dictionary_BeadPtr(*doc, RefTo(6), true).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_BeadPtr(*doc, RefTo(7), true).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_BeadPtr(*doc, RefTo(8), true).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_BeadPtr(*doc, RefTo(7), false).IsEmpty()); // bound blindly
}

TEST_F(TypedDictionaryTest, LazyMemberFailsAtFirstUse) {
  auto bead = Read<Dictionary_Bead>("<< /N 8 0 R /T 5 >>");
  EXPECT_TRUE(bead->T.IsEmpty()); // an integer does not bind
  ASSERT_FALSE(bead->N.IsEmpty());
  EXPECT_EQ("<< /Type /Bead /T 5 /N 8 0 R /R [0 0 0 0] >>", Text(bead->SaveSerialize()));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { bead->N->R[0]; }));
  // Object 6 is a bead: following the chain loads it.
  auto good = Read<Dictionary_Bead>("<< /N 6 0 R >>");
  EXPECT_EQ(4, good->N->R[3]);
  EXPECT_EQ(5u, good->N->T.GetObjID().number);
  EXPECT_EQ(6u, good->N->T->F.GetObjID().number);
}

TEST_F(TypedDictionaryTest, NewBeadWritesTypeAndRectangleOnly) {
  Dictionary_Bead bead;
  EXPECT_EQ("<< /Type /Bead /R [0 0 0 0] >>", Text(bead.SaveSerialize()));
  bead.N = ADP::Dictionary_BeadPtr(*doc, RefTo(6), false);
  bead.R[2] = 2.5;
  EXPECT_EQ("<< /Type /Bead /N 6 0 R /R [0 0 2.5 0] >>", Text(bead.SaveSerialize()));
}

TEST_F(TypedDictionaryTest, BeadRingIsWalkedThroughSharedRecords) {
  // Beads of a thread form a ring through N and V: reading one reads none of
  // the others, and walking the ring comes back to the same record.
  auto ring = DocumentWith({{20, "<< /Type /Thread /F 21 0 R >>"},
                            {21, "<< /Type /Bead /T 20 0 R /N 22 0 R /V 23 0 R /P 12 0 R /R [0 0 1 1] >>"},
                            {22, "<< /Type /Bead /T 20 0 R /N 23 0 R /V 21 0 R /P 12 0 R /R [0 0 2 2] >>"},
                            {23, "<< /N 21 0 R /V 22 0 R /P 12 0 R /R [0 0 3 3] >>"},
                            {12, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}});
  ADP::Dictionary_ThreadPtr thread(*ring, RefTo(20), false);
  ADP::Dictionary_BeadPtr bead = thread->F;
  double widths = 0;
  for (int step = 0; step < 6; ++step) {
    widths += bead->R[2];
    ADP::Dictionary_BeadPtr next = bead->N;
    EXPECT_TRUE(next->V == bead);
    bead = next;
  }
  EXPECT_EQ(12, widths); // twice round 1 + 2 + 3
  EXPECT_TRUE(bead == thread->F);
  EXPECT_TRUE(bead->T == thread);
}

TEST_F(TypedDictionaryTest, DeeplyNestedDirectBeadsAreBuiltOrRefusedCleanly) {
  // Each level is built at once and remembers its form as read: the depth
  // the object reader allows must neither exhaust the stack nor take long.
  // Levels beyond the bound are kept as read by the level above them.
  for (int depth : {100, 500, 600}) {
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += "<< /Type /Bead /V ";
    text += "<< >>";
    for (int i = 0; i < depth; ++i)
      text += " >>";
    COS::ObjectPtr object;
    const std::string parsed = CodeOf([&] { object = Parse(text); });
    if (!parsed.empty()) {
      EXPECT_EQ(Code(ERR_PDF_SYNTAX), parsed) << depth;
      continue;
    }
    std::unique_ptr<Dictionary_Bead> bead;
    EXPECT_EQ("", CodeOf([&] { bead = std::make_unique<Dictionary_Bead>(*doc, object); })) << depth;
    if (bead) {
      EXPECT_TRUE(bead->SaveSerialize()->dictionary.Get("V")->IsEqual(*object->dictionary.Get("V"))) << depth;
    }
  }
}

// ---- keeping what is not modelled ----

TEST_F(TypedDictionaryTest, PrivateKeysSurviveAnEditOfAnotherKey) {
  auto bead =
      Read<Dictionary_Bead>("<< /Kembr:Note (keep me) /R [1.50 2 3 4] /Type /Bead /N 6 0 R /Zz [1 << /A /B >>] >>");
  EXPECT_EQ("<< /Type /Bead /N 6 0 R /R [1.50 2 3 4] /Kembr:Note (keep me) /Zz [1 << /A /B >>] >>",
            Text(bead->SaveSerialize()));
  bead->N.Reset();
  EXPECT_EQ("<< /Type /Bead /R [1.50 2 3 4] /Kembr:Note (keep me) /Zz [1 << /A /B >>] >>", Text(bead->SaveSerialize()));
  bead->R[0] = 9;
  EXPECT_EQ("<< /Type /Bead /R [9 2 3 4] /Kembr:Note (keep me) /Zz [1 << /A /B >>] >>", Text(bead->SaveSerialize()));
  // The written form reads back to the same members and the same form.
  const COS::ObjectPtr written = bead->SaveSerialize();
  Dictionary_Bead again(*doc, written);
  EXPECT_EQ(Text(written), Text(again.SaveSerialize()));
  EXPECT_EQ(9, again.R[0]);
}

TEST_F(TypedDictionaryTest, RefusedOptionalValueIsKeptUntilTheMemberIsSet) {
  auto thread = Read<Dictionary_Thread>("<< /I 5 /F 6 0 R /Extra 1 >>");
  EXPECT_TRUE(thread->I.IsEmpty());
  EXPECT_TRUE(thread->Unmodelled.GetEntries().Contains("I"));
  ASSERT_EQ(1u, warnings.texts.size());
  EXPECT_NE(std::string::npos, warnings.texts[0].find("Dictionary_Thread /I"));
  EXPECT_EQ("<< /F 6 0 R /I 5 /Extra 1 >>", Text(thread->SaveSerialize()));
  thread->I.New();
  EXPECT_EQ("<< /F 6 0 R /I << >> /Extra 1 >>", Text(thread->SaveSerialize()));
  // Cleared again, the member is as it was after reading: the value as read
  // comes back; F, cleared, is left out.
  thread->I.Reset();
  thread->F.Reset();
  EXPECT_EQ("<< /I 5 /Extra 1 >>", Text(thread->SaveSerialize()));
}

TEST_F(TypedDictionaryTest, FailingDirectOptionalValueIsKeptAndTheObjectBuilt) {
  // A direct bead with a wrong /Type in /F does not bind (creator with type
  // check); a direct thread with a damaged nested bead keeps it as read.
  auto thread = Read<Dictionary_Thread>("<< /F << /Type /Bead /N << /Type /Bead /V [1] >> /R [1 2 3 4] >> >>");
  ASSERT_FALSE(thread->F.IsEmpty());
  auto odd = Read<Dictionary_Thread>("<< /F << /Type /Page >> >>");
  EXPECT_TRUE(odd->F.IsEmpty());
  EXPECT_EQ("<< /F << /Type /Page >> >>", Text(odd->SaveSerialize()));
  // A border style whose constructor fails (wrong /Type): the creator passes
  // the error on; a class holding it as an optional key keeps the value.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX),
            CodeOf([&] { ADP::Dictionary_BorderStylePtr(*doc, Parse("<< /Type /Thread >>"), false); }));
}

TEST_F(TypedDictionaryTest, ThreadWithoutTypeIsWrittenWithout) {
  EXPECT_EQ("<< /F 6 0 R >>", RoundTrip<Dictionary_Thread>("<< /F 6 0 R >>"));
  Dictionary_Thread fresh;
  EXPECT_EQ("<< /Type /Thread >>", Text(fresh.SaveSerialize()));
}

// ---- the rules of the probe class ----

TEST_F(TypedDictionaryTest, RequiredAndStrictKeys) {
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { Read<Probe>("<< /Type /Probe >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Probe>("<< /Type /Probe /Count (3) >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Probe>("<< /Type /Probe /Count 3 /Open 1 >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Probe>("<< /Type /Probe /Count 4000000000 >>"); }));
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { Read<Probe>("<< /Count 3 >>"); })); // type required
  EXPECT_EQ("", CodeOf([&] { Read<Probe>("<< /Type /Probe /Count 3 /Open true >>"); }));
  // The creator of a class whose /Type is required.
  EXPECT_TRUE(ADP::Memory::SwapablePtr<Probe>(*doc, Parse("<< /Count 3 >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Memory::SwapablePtr<Probe>(*doc, Parse("<< /Type /Probe /Count 3 >>"), false).IsEmpty());
}

TEST_F(TypedDictionaryTest, PlainMembersReadAndWrite) {
  auto probe = Read<Probe>("<< /Type /Probe /Count 3 /Open true /Title (Hello) /ID (ab) /Kind /Box /How /Slow >>");
  EXPECT_EQ(3, probe->Count);
  EXPECT_TRUE(probe->Open);
  EXPECT_EQ(u"Hello", probe->Title.text);
  EXPECT_EQ("ab", probe->ID);
  EXPECT_EQ("Box", probe->Kind);
  EXPECT_EQ(Probe::Mode::Slow, probe->How);
  probe->Count = 4;
  probe->Open = false;
  probe->Title.text = u"Bye";
  probe->Kind.clear();
  probe->How = Probe::Mode::Unstated; // no PDF name: written as absence
  EXPECT_EQ("<< /Type /Probe /Count 4 /Title (Bye) /ID (ab) >>", Text(probe->SaveSerialize()));
  probe->How = static_cast<Probe::Mode>(7);
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { probe->SaveSerialize(); }));
}

TEST_F(TypedDictionaryTest, EmptyAndUnknownValuesComeBackAsRead) {
  // An empty title reads as no text, an unknown name leaves the default; both
  // are written back as they were while nobody changes them.
  EXPECT_EQ("<< /Type /Probe /Count 3 /Title () /How /Medium >>",
            RoundTrip<Probe>("<< /Type /Probe /Count 3 /Title () /How /Medium >>"));
  EXPECT_EQ("<< /Type /Probe /Count 3.0 >>", RoundTrip<Probe>("<< /Count 3.0 /Type /Probe >>"));
}

TEST_F(TypedDictionaryTest, AlternativeMembersOfOneKey) {
  // A date string binds both the date and the text; unchanged, the value as
  // read is written once.
  auto probe = Read<Probe>("<< /Type /Probe /Count 1 /M (D:20200101) >>");
  EXPECT_FALSE(probe->M_Date.IsEmpty());
  EXPECT_FALSE(probe->M_TextString.IsEmpty());
  EXPECT_EQ("<< /Type /Probe /Count 1 /M (D:20200101) >>", Text(probe->SaveSerialize()));
  // The member the program changed wins, whichever comes first in the table.
  probe->M_TextString->text = u"yesterday";
  EXPECT_EQ("<< /Type /Probe /Count 1 /M (yesterday) >>", Text(probe->SaveSerialize()));
  auto other = Read<Probe>("<< /Type /Probe /Count 1 /M (D:20200101) >>");
  other->M_Date->year = 2021;
  EXPECT_EQ("<< /Type /Probe /Count 1 /M (D:20210101000000Z) >>", Text(other->SaveSerialize()));
  // A plain text binds the text only and is not a refused value.
  auto plain = Read<Probe>("<< /Type /Probe /Count 1 /M (soon) >>");
  EXPECT_TRUE(plain->M_Date.IsEmpty());
  EXPECT_FALSE(plain->Unmodelled.GetEntries().Contains("M"));
  EXPECT_TRUE(warnings.texts.empty());
}

// ---- border style and border effect ----

TEST_F(TypedDictionaryTest, BorderStyleReading) {
  struct Case {
    const char* dictionary;
    double W;
    int32_t S;
    std::vector<double> D;
  };
  const Case cases[] = {
      {"<< /Type /Border /W 2 /S /D /D [4 2] >>", 2, 1, {4, 2}},
      {"<< >>", 1, 0, {3}},
      {"<< /W 0 >>", 0, 0, {3}},
      {"<< /D [] >>", 1, 0, {}},
      {"<< /D 5 >>", 1, 0, {}},
      {"<< /D [4 (x) 2] >>", 1, 0, {4}},
      {"<< /S /X >>", 1, 0, {3}},
      {"<< /S 3 >>", 1, 0, {3}},
      {"<< /S /U /W (wide) >>", 1, 4, {3}},
  };
  for (const Case& c : cases) {
    auto style = Read<Dictionary_BorderStyle>(c.dictionary);
    EXPECT_EQ(c.W, style->W) << c.dictionary;
    EXPECT_EQ(c.S, static_cast<int32_t>(style->S)) << c.dictionary;
    EXPECT_EQ(c.D, style->D) << c.dictionary;
  }
}

TEST_F(TypedDictionaryTest, BorderStyleWriting) {
  struct Case {
    const char* dictionary;
    const char* written;
  };
  // Read and written back unchanged; values refused come back as read,
  // /D [] keeps its empty dash array.
  const Case asRead[] = {
      {"<< /Type /Border /W 2 /S /D /D [4 2] >>", "<< /Type /Border /W 2 /S /D /D [4 2] >>"},
      {"<< >>", "<< /Type /Border >>"},
      {"<< /W 0 >>", "<< /Type /Border /W 0 >>"},
      {"<< /D [3] >>", "<< /Type /Border /D [3] >>"},
      {"<< /D [3 3] >>", "<< /Type /Border /D [3 3] >>"},
      {"<< /D [] >>", "<< /Type /Border /D [] >>"},
      {"<< /D 5 >>", "<< /Type /Border /D 5 >>"},
      {"<< /S /X /W 1.0 >>", "<< /Type /Border /W 1.0 /S /X >>"},
  };
  for (const Case& c : asRead) {
    EXPECT_EQ(c.written, RoundTrip<Dictionary_BorderStyle>(c.dictionary)) << c.dictionary;
  }

  // Edited or new: the members' own forms.
  auto style = Read<Dictionary_BorderStyle>("<< /D [] /S /X /Private 1 >>");
  style->S = Dictionary_BorderStyle::S::D;
  style->D = {2, 1};
  style->W = 0.5;
  EXPECT_EQ("<< /Type /Border /W 0.5 /S /D /D [2 1] /Private 1 >>", Text(style->SaveSerialize()));
  // Set back to what they held right after reading, the members give the
  // values as read again.
  style->D.clear();
  style->S = Dictionary_BorderStyle::S::S;
  EXPECT_EQ("<< /Type /Border /W 0.5 /S /X /D [] /Private 1 >>", Text(style->SaveSerialize()));
  Dictionary_BorderStyle fresh;
  EXPECT_EQ("<< /Type /Border >>", Text(fresh.SaveSerialize()));
  fresh.S = static_cast<enum Dictionary_BorderStyle::S>(5);
  try {
    fresh.SaveSerialize();
    ADD_FAILURE() << "no error for S 5";
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(Code(ERR_INCONSISTENCY), errors.back().GetCode());
    EXPECT_EQ(L"5", errors.back().GetData1());
  }
  fresh.S = static_cast<enum Dictionary_BorderStyle::S>(-1);
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { fresh.SaveSerialize(); }));
}

TEST_F(TypedDictionaryTest, BorderEffect) {
  auto cloudy = Read<Dictionary_BorderEffect>("<< /S /C /I 1 >>");
  EXPECT_EQ(Dictionary_BorderEffect::S::C, cloudy->S);
  EXPECT_EQ(1, cloudy->I);
  EXPECT_EQ("<< /S /C /I 1 >>", Text(cloudy->SaveSerialize()));
  EXPECT_EQ("<< /S /S >>", RoundTrip<Dictionary_BorderEffect>("<< /S /S >>")); // as read
  auto none = Read<Dictionary_BorderEffect>("<< /S /S /I 2 >>");
  none->I = 0;
  EXPECT_EQ("<< /S /S >>", Text(none->SaveSerialize()));
  try {
    Read<Dictionary_BorderEffect>("<< /S /Q >>");
    ADD_FAILURE() << "no error for /S /Q";
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(Code(ERR_PDF_SYNTAX), errors.back().GetCode());
    EXPECT_EQ(L"Q", errors.back().GetData1());
  }
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_BorderEffect>("<< /S (C) >>"); }));
  EXPECT_EQ(0, Read<Dictionary_BorderEffect>("<< /I /Big >>")->I);
  Dictionary_BorderEffect fresh;
  fresh.I = 2;
  EXPECT_EQ("<< /I 2 >>", Text(fresh.SaveSerialize()));
  // Only a cloudy border writes /S: a number outside the list writes no key.
  fresh.S = static_cast<enum Dictionary_BorderEffect::S>(7);
  EXPECT_EQ("<< /I 2 >>", Text(fresh.SaveSerialize()));
  // Through the creator (no type check): errors of a direct value pass on.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::Dictionary_BorderEffectPtr(*doc, Parse("<< /S /Q >>"), false); }));
}

} // namespace TypedDictionaryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
