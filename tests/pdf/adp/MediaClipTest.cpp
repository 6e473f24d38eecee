// Media clips in their two forms (data and section), their permissions and
// must-honour / best-effort dictionaries, media offsets, durations and
// timespans: kinds told apart by /S, required keys, refused values kept as
// read, and what a changed object writes.
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_MediaClip.h"
#include "pdf/adp/Dictionary_MediaOffset.h"
#include "pdf/adp/Dictionary_Media_ClipData_MH_BE.h"
#include "pdf/adp/Dictionary_Media_ClipSection_MH_BE.h"
#include "pdf/adp/Dictionary_Media_Duration.h"
#include "pdf/adp/Dictionary_Media_Permissions.h"
#include "pdf/adp/Dictionary_Timespan.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace MediaClipTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Media_ClipData_MH_BE;
using ADP::Dictionary_Media_ClipSection_MH_BE;
using ADP::Dictionary_Media_Duration;
using ADP::Dictionary_Media_Permissions;
using ADP::Dictionary_MediaClip;
using ADP::Dictionary_MediaOffset;
using ADP::Dictionary_Timespan;
using ADP::Document;
typedef enum Dictionary_MediaClip::Subtype ClipKind;
typedef Dictionary_MediaOffset::MediaOffsetType OffsetKind;
typedef Dictionary_Media_Duration::MediaDurationType DurationKind;
typedef Dictionary_Media_Permissions::TF Policy;

struct ClipWarnings {
  ClipWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~ClipWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

struct WriteCase {
  const char* text;
  const char* written;
};

class MediaClipTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a form XObject; 4: an image; 5: a timespan; 6: a clip of another /Type;
    // 7: a section that is a part of itself.
    doc = DocumentWith({{3, AdpTestSupport::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "")},
                        {4, AdpTestSupport::PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                               "/BitsPerComponent 8 /ColorSpace /DeviceGray",
                                                               "x")},
                        {5, "<< /Type /Timespan /S /S /V 10 >>"},
                        {6, "<< /Type /Sound /S /MCD >>"},
                        {7, "<< /Type /MediaClip /S /MCS /D 7 0 R >>"}});
  }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  template <class T> void CheckWrites(const std::vector<WriteCase>& cases) {
    for (const WriteCase& c : cases)
      EXPECT_EQ(c.written, Text(Read<T>(c.text)->SaveSerialize())) << c.text;
  }
  template <class T> void CheckFails(const std::vector<const char*>& texts, const std::string& code) {
    for (const char* text : texts)
      EXPECT_EQ(code, CodeOf([&] { Read<T>(text); })) << text;
  }
  std::unique_ptr<Document> doc;
  ClipWarnings warnings;
};

TEST_F(MediaClipTest, DataClipsReadTheirRecord) {
  Dictionary_MediaClip fresh;
  EXPECT_EQ(ClipKind::Data, fresh.Subtype);
  EXPECT_EQ("<< /Type /MediaClip /S /MCD >>", Text(fresh.SaveSerialize()));

  auto clip = Read<Dictionary_MediaClip>(
      "<< /N (trailer) /BE << /BU (http://example.org/) >> /MH << /BU (file:///) >> /CT (video/mp4) "
      "/P << /Type /MediaPermissions /TF (TEMPACCESS) >> /Alt [(en) (Hello) (fr)] /PL << /MU [] >> "
      "/D << /Type /Filespec /F (movie.mp4) >> /S /MCD /Type /MediaClip /Private 7 >>");
  EXPECT_EQ(ClipKind::Data, clip->Subtype);
  ASSERT_FALSE(clip->data.D_FileSpecification.IsEmpty());
  EXPECT_TRUE(clip->data.D_Form.IsEmpty());
  EXPECT_EQ("video/mp4", clip->data.CT->bytes);
  EXPECT_EQ(Policy::TempAccess, clip->data.P->TempFile);
  ASSERT_EQ(1u, clip->data.Alt->size());
  EXPECT_EQ("Hello", (*clip->data.Alt)[0].second->bytes);
  EXPECT_FALSE(clip->data.PL.IsEmpty());
  EXPECT_EQ("file:///", clip->data.MH->BU->bytes); // clip data parameters
  EXPECT_EQ("http://example.org/", clip->data.BE->BU->bytes);
  EXPECT_FALSE(clip->N.IsEmpty());
  EXPECT_TRUE(clip->section.D.IsEmpty() && clip->section.Alt.IsEmpty() && clip->section.MH.IsEmpty());
  // Table order (/N last), the odd /Alt element and the private key kept.
  EXPECT_EQ("<< /Type /MediaClip /S /MCD /D << /Type /Filespec /F (movie.mp4) >> /CT (video/mp4) "
            "/P << /Type /MediaPermissions /TF (TEMPACCESS) >> /Alt [(en) (Hello) (fr)] /PL << /MU [] >> "
            "/MH << /BU (file:///) >> /BE << /BU (http://example.org/) >> /N (trailer) /Private 7 >>",
            Text(clip->SaveSerialize()));
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(MediaClipTest, DataClipMediaIsAFileSpecificationOrAForm) {
  const struct {
    const char* text;
    bool fileSpecification;
    bool form;
  } cases[] = {
      {"<< /S /MCD /D << /Type /Filespec /F (a.mp4) >> >>", true, false},
      {"<< /S /MCD /D 3 0 R >>", false, true},   // a form XObject
      {"<< /S /MCD /D (a.mp4) >>", true, false}, // a file specification string
      {"<< /S /MCD /D 4 0 R >>", false, false},  // an image: neither, kept as read
      {"<< /S /MCD /D 99 0 R >>", false, false}, // a missing object: neither, kept as read
      {"<< /S /MCD /D << /Type /Sound >> >>", false, false},
  };
  for (const auto& c : cases) {
    auto clip = Read<Dictionary_MediaClip>(c.text);
    EXPECT_EQ(c.fileSpecification, !clip->data.D_FileSpecification.IsEmpty()) << c.text;
    EXPECT_EQ(c.form, !clip->data.D_Form.IsEmpty()) << c.text;
    EXPECT_EQ(AccessTestSupport::Text(Parse(c.text)), Text(clip->SaveSerialize())) << c.text;
  }
}

TEST_F(MediaClipTest, AlternateTextsArePairs) {
  const struct {
    const char* text;
    size_t pairs;
  } cases[] = {
      {"<< /S /MCD /Alt [(en) (Hello) (fr)] >>", 1},
      {"<< /S /MCD /Alt [(en) 5 (fr) (Bonjour)] >>", 1},
      {"<< /S /MCD /Alt [] >>", 0},
      {"<< /S /MCD /Alt [(en)] >>", 0},
      {"<< /S /MCS /D << /S /MCD >> /Alt [(de) (Hallo) (en) (Hello)] >>", 2},
  };
  for (const auto& c : cases) {
    auto clip = Read<Dictionary_MediaClip>(c.text);
    const auto& alt = clip->Subtype == ClipKind::Data ? clip->data.Alt : clip->section.Alt;
    ASSERT_FALSE(alt.IsEmpty()) << c.text;
    EXPECT_EQ(c.pairs, alt->size()) << c.text;
    // Unchanged: written as read, elements no pair took included.
    EXPECT_EQ(AccessTestSupport::Text(Parse(c.text)), Text(clip->SaveSerialize())) << c.text;
  }
  auto clip = Read<Dictionary_MediaClip>("<< /S /MCD /Alt [(en) 5 (fr) (Bonjour)] >>");
  EXPECT_EQ("fr", (*clip->data.Alt)[0].first->bytes);
  auto byReference = Read<Dictionary_MediaClip>("<< /S /MCD /Alt 5 0 R >>");
  EXPECT_TRUE(byReference->data.Alt.IsIndirect());
  EXPECT_EQ("<< /S /MCD /Alt 5 0 R >>", Text(byReference->SaveSerialize()));
  // A changed list writes its pairs.
  clip->data.Alt->push_back({ADP::Memory::SwapablePtr<ADP::String>(new ADP::String(std::string("de"))),
                             ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(std::string("Hallo")))});
  EXPECT_EQ("<< /S /MCD /Alt [(fr) (Bonjour) (de) (Hallo)] >>", Text(clip->SaveSerialize()));
}

TEST_F(MediaClipTest, SectionsNameTheirClip) {
  auto section = Read<Dictionary_MediaClip>(
      "<< /S /MCS /D << /S /MCD /CT (audio/mpeg) >> /MH << /B << /S /F /F 10 >> /E << /S /F /F 90 >> >> "
      "/CT (ignored) /N (part) >>");
  EXPECT_EQ(ClipKind::Section, section->Subtype);
  ASSERT_FALSE(section->section.D.IsEmpty());
  EXPECT_EQ("audio/mpeg", section->section.D->data.CT->bytes);
  EXPECT_EQ(OffsetKind::Frame, section->section.MH->B->offsetType); // clip section parameters
  EXPECT_EQ(90, section->section.MH->E->F->value);
  EXPECT_TRUE(section->data.CT.IsEmpty()); // a data key in a section is not read, only kept
  // The data key keeps its place among the data keys of the table.
  EXPECT_EQ("<< /S /MCS /D << /S /MCD /CT (audio/mpeg) >> /CT (ignored) /MH << /B << /S /F /F 10 >> "
            "/E << /S /F /F 90 >> >> /N (part) >>",
            Text(section->SaveSerialize()));

  // A /D that is no clip is refused and kept; one whose own reading fails is
  // dropped the same way and the section still builds.
  CheckWrites<Dictionary_MediaClip>({
      {"<< /S /MCS /D 5 >>", "<< /S /MCS /D 5 >>"},
      {"<< /S /MCS /D << /S /MCX >> >>", "<< /S /MCS /D << /S /MCX >> >>"},
      {"<< /S /MCS /D 6 0 R >>", "<< /S /MCS /D 6 0 R >>"}, // bound unread
  });
  auto broken = Read<Dictionary_MediaClip>("<< /S /MCS /D << /S /MCX >> >>");
  EXPECT_TRUE(broken->section.D.IsEmpty());
  EXPECT_FALSE(warnings.texts.empty());
}

TEST_F(MediaClipTest, DeepAndCyclicSectionsEnd) {
  // Direct sections nested far deeper than any real file: the inner levels
  // are dropped (kept as read) and the outer clip builds and writes back.
  std::string text = "<< /S /MCD /CT (video/mp4) >>";
  for (int level = 0; level < 200; ++level)
    text = "<< /S /MCS /D " + text + " >>";
  std::unique_ptr<Dictionary_MediaClip> deep;
  EXPECT_EQ("", CodeOf([&] { deep = Read<Dictionary_MediaClip>(text); }));
  ASSERT_TRUE(deep);
  EXPECT_FALSE(deep->section.D.IsEmpty());
  EXPECT_EQ(AccessTestSupport::Text(Parse(text)), Text(deep->SaveSerialize()));

  // A section naming itself by reference is one object, reached again.
  ADP::Dictionary_MediaClipPtr self(*doc, RefTo(7), false);
  EXPECT_EQ(ClipKind::Section, self->section.D->section.D->Subtype);
  EXPECT_EQ("<< /Type /MediaClip /S /MCS /D 7 0 R >>", Text(self->SaveSerialize()));
}

TEST_F(MediaClipTest, BrokenClipsFail) {
  CheckFails<Dictionary_MediaClip>({"<< >>", "<< /S /MCX >>", "<< /S (MCD) >>", "<< /S /MCS >>",
                                    "<< /S /MCS /Alt [] >>", "<< /Type /Rendition /S /MCD >>", "5"},
                                   "MUZ::ERR_PDF_SYNTAX");
  EXPECT_TRUE(ADP::Dictionary_MediaClipPtr(*doc, Parse("<< /Type /Rendition /S /MCD >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_MediaClipPtr(*doc, RefTo(6), true).IsEmpty());
  ADP::Dictionary_MediaClipPtr lazy(*doc, RefTo(6), false);
  ASSERT_TRUE(lazy.IsIndirect());
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { (void)lazy->Subtype; }));
}

// A clip without /S, or a section without /D, is refused with the code
// alone, as is saving a section that has no /D.
TEST_F(MediaClipTest, MissingKeysAreRefusedWithoutData) {
  for (const char* text : {"<< >>", "<< /S /MCS >>"})
    EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeAndDataOf([&] { Dictionary_MediaClip clip(*doc, Parse(text)); })) << text;
  Dictionary_MediaClip section;
  section.Subtype = ClipKind::Section;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeAndDataOf([&] { section.SaveSerialize(); }));
}

// /Type is tested first, then the presence of /S, then a section's /D: a
// clip that fails one of them is refused before any value is read, so its
// refused values are not even warned about.
TEST_F(MediaClipTest, TypeAndFormAreTestedBeforeAnyValueIsRead) {
  const struct {
    const char* text;
    const char* raiser; // a part of the raising function's text
  } cases[] = {
      {"<< /N 5 /MH 7 /Alt [(en)] >>", "Dictionary_MediaClip::Dictionary_MediaClip"},
      {"<< /Type /Rendition /N 5 /MH 7 >>", "CheckDictionaryNameValue"},
      {"<< /Type /Rendition /S /MCX >>", "CheckDictionaryNameValue"},
      {"<< /S /MCS /N 5 /MH 7 >>", "Dictionary_MediaClip::Dictionary_MediaClip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    warnings.texts.clear();
    try {
      Dictionary_MediaClip clip(*doc, Parse(c.text));
      ADD_FAILURE() << "built";
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", errors.back().GetCode());
      EXPECT_NE(std::string::npos, std::string(errors.back().GetFunction()).find(c.raiser))
          << errors.back().GetFunction();
    }
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
  }
  // Its values are read (and warned about) once /S and /D are there.
  auto section = Read<Dictionary_MediaClip>("<< /S /MCS /D 5 /N 5 >>");
  EXPECT_EQ(ClipKind::Section, section->Subtype);
  EXPECT_FALSE(warnings.texts.empty());
}

TEST_F(MediaClipTest, ChangingTheKindWritesTheOtherRecord) {
  auto clip = Read<Dictionary_MediaClip>("<< /S /MCD /CT (video/mp4) /D (a.mp4) /N (n) /Private 1 >>");
  clip->Subtype = ClipKind::Section;
  // A section must name its clip: nothing would read back.
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { clip->SaveSerialize(); }));
  clip->section.D.New();
  const std::string written = Text(clip->SaveSerialize());
  EXPECT_EQ("<< /S /MCS /D << /Type /MediaClip /S /MCD >> /N (n) /Private 1 >>", written);
  EXPECT_EQ(written, Text(Read<Dictionary_MediaClip>(written)->SaveSerialize()));

  clip->Subtype = static_cast<ClipKind>(7);
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { clip->SaveSerialize(); }));
}

TEST_F(MediaClipTest, PermissionsAreStrings) {
  Dictionary_Media_Permissions fresh;
  EXPECT_EQ("<< /Type /MediaPermissions /TF (TEMPNEVER) >>", Text(fresh.SaveSerialize()));
  const struct {
    const char* text;
    Policy policy;
    const char* written;
  } cases[] = {
      {"<< >>", Policy::TempNever, "<< /TF (TEMPNEVER) >>"},
      {"<< /TF (TEMPEXTRACT) >>", Policy::TempExtract, "<< /TF (TEMPEXTRACT) >>"},
      {"<< /TF (TEMPACCESS) /Type /MediaPermissions >>", Policy::TempAccess,
       "<< /Type /MediaPermissions /TF (TEMPACCESS) >>"},
      {"<< /TF (TEMPALWAYS) >>", Policy::TempAlways, "<< /TF (TEMPALWAYS) >>"},
      // A name, another case or another text: TempNever, the value kept.
      {"<< /TF /TEMPALWAYS >>", Policy::TempNever, "<< /TF /TEMPALWAYS >>"},
      {"<< /TF (tempalways) >>", Policy::TempNever, "<< /TF (tempalways) >>"},
  };
  for (const auto& c : cases) {
    auto permissions = Read<Dictionary_Media_Permissions>(c.text);
    EXPECT_EQ(c.policy, permissions->TempFile) << c.text;
    EXPECT_EQ(c.written, Text(permissions->SaveSerialize())) << c.text;
  }
  auto edited = Read<Dictionary_Media_Permissions>("<< /TF /TEMPALWAYS >>");
  edited->TempFile = Policy::TempAlways;
  EXPECT_EQ("<< /TF (TEMPALWAYS) >>", Text(edited->SaveSerialize()));
  fresh.TempFile = static_cast<Policy>(7); // outside the list: the most restrictive
  EXPECT_EQ("<< /Type /MediaPermissions /TF (TEMPNEVER) >>", Text(fresh.SaveSerialize()));
  CheckFails<Dictionary_Media_Permissions>({"<< /Type /MediaClip >>"}, "MUZ::ERR_PDF_SYNTAX");
}

TEST_F(MediaClipTest, ClipParametersTakeAnyType) {
  CheckWrites<Dictionary_Media_ClipData_MH_BE>({
      {"<< /BU (http://example.org/) >>", "<< /BU (http://example.org/) >>"},
      {"<< /BU /name >>", "<< /BU /name >>"},
      {"<< /Type /Whatever /BU 5 0 R >>", "<< /BU 5 0 R /Type /Whatever >>"},
  });
  CheckWrites<Dictionary_Media_ClipSection_MH_BE>({
      {"<< /E << /S /F /F 9 >> /B << /Type /Foo /S /F /F 1 >> >>",
       "<< /B << /Type /Foo /S /F /F 1 >> /E << /S /F /F 9 >> >>"},
      {"<< /Type /Whatever >>", "<< /Type /Whatever >>"},
  });
  auto section = Read<Dictionary_Media_ClipSection_MH_BE>("<< /B << /Type /Foo /S /F /F 1 >> /E << /S /F /F 9 >> >>");
  EXPECT_TRUE(section->B.IsEmpty());
  EXPECT_FALSE(section->E.IsEmpty());
  Dictionary_Media_ClipData_MH_BE freshData;
  Dictionary_Media_ClipSection_MH_BE freshSection;
  EXPECT_EQ("<< >>", Text(freshData.SaveSerialize()));
  EXPECT_EQ("<< >>", Text(freshSection.SaveSerialize()));
}

TEST_F(MediaClipTest, OffsetsReadTheKeyTheirKindNames) {
  const struct {
    const char* text;
    OffsetKind kind;
    bool set;
    const char* written;
  } cases[] = {
      {"<< /S /F /F 12 >>", OffsetKind::Frame, true, "<< /S /F /F 12 >>"},
      {"<< /M (Chapter 2) /S /M /Type /MediaOffset >>", OffsetKind::Marker, true,
       "<< /Type /MediaOffset /S /M /M (Chapter 2) >>"},
      {"<< /S /T /T 5 0 R >>", OffsetKind::Time, true, "<< /S /T /T 5 0 R >>"},
      // Keys of the other kinds are not read; they are kept as read.
      {"<< /S /M /M (m) /T 5 0 R /F 3 >>", OffsetKind::Marker, true, "<< /S /M /T 5 0 R /F 3 /M (m) >>"},
      {"<< /S /F /F /x >>", OffsetKind::Frame, false, "<< /S /F /F /x >>"},
  };
  for (const auto& c : cases) {
    auto offset = Read<Dictionary_MediaOffset>(c.text);
    EXPECT_EQ(c.kind, offset->offsetType) << c.text;
    const bool set = c.kind == OffsetKind::Time    ? !offset->T.IsEmpty()
                     : c.kind == OffsetKind::Frame ? !offset->F.IsEmpty()
                                                   : !offset->M.IsEmpty();
    EXPECT_EQ(c.set, set) << c.text;
    EXPECT_EQ(c.written, Text(offset->SaveSerialize())) << c.text;
  }
  auto time = Read<Dictionary_MediaOffset>("<< /S /T /T 5 0 R >>");
  EXPECT_FALSE(time->T.IsLoaded());
  EXPECT_EQ(10, time->T->V->GetInteger());

  CheckFails<Dictionary_MediaOffset>(
      {"<< /S /t /T 1 >>", "<< /S /Time /T 1 >>", "<< /S (T) /T 1 >>", "<< /T << /S /S /V 1 >> >>", "<< /S /F >>",
       "<< /S /M /F 1 >>", "<< /Type /Timespan /S /F /F 1 >>", "<< /S 99 0 R /T 1 >>", "<< /Type /Timespan /T 1 >>"},
      "MUZ::ERR_PDF_SYNTAX");
  // The offset's own failures come from its constructor, each check with its
  // own line, and carry no data; a wrong /Type and an /S that is no name fail
  // in the checks they go through.
  const std::string offsetConstructor = "Brevanteclor::MUZ::ADP::Dictionary_MediaOffset::Dictionary_MediaOffset("
                                        "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)";
  const struct {
    const char* text;
    int line; // 0: raised by another function
  } offsetFailures[] = {
      {"<< /T << /S /S /V 1 >> /F 1 /M (m) >>", 51},
      {"<< /S /t /T 1 >>", 45},
      {"<< /S /Time /T 1 >>", 45},
      {"<< /S 99 0 R /T 1 >>", 45},
      {"<< /S /T /F 1 >>", 65},
      {"<< /S /F /T 1 >>", 79},
      {"<< /S /M /F 1 >>", 93},
      {"<< /S (T) /T 1 >>", 0},
      {"<< /Type /Timespan >>", 0},
  };
  for (const auto& failure : offsetFailures) {
    try {
      Read<Dictionary_MediaOffset>(failure.text);
      ADD_FAILURE() << failure.text;
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty()) << failure.text;
      if (failure.line == 0) {
        EXPECT_NE(offsetConstructor, errors.back().GetFunction()) << failure.text;
        continue;
      }
      EXPECT_EQ(offsetConstructor, errors.back().GetFunction()) << failure.text;
      EXPECT_EQ(failure.line, errors.back().GetLine()) << failure.text;
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(errors.back().GetData(i).empty()) << failure.text << " " << i;
    }
  }

  Dictionary_MediaOffset fresh;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { fresh.SaveSerialize(); }));
  fresh.offsetType = OffsetKind::Frame;
  fresh.F = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(3));
  EXPECT_EQ("<< /Type /MediaOffset /S /F /F 3 >>", Text(fresh.SaveSerialize()));

  // Switching the kind drops the key of the old one.
  auto frame = Read<Dictionary_MediaOffset>("<< /S /F /F 12 >>");
  frame->offsetType = OffsetKind::Marker;
  frame->M.New();
  EXPECT_EQ("<< /S /M /M () >>", Text(frame->SaveSerialize()));
}

TEST_F(MediaClipTest, TimespansAreSeconds) {
  CheckWrites<Dictionary_Timespan>({
      {"<< /S /S /V 2.5 >>", "<< /S /S /V 2.5 >>"},
      {"<< /V 3 /S /S /Type /Timespan >>", "<< /Type /Timespan /S /S /V 3 >>"},
      {"<< /S /S /V (x) >>", "<< /S /S /V (x) >>"}, // refused, kept as read
  });
  EXPECT_DOUBLE_EQ(2.5, Read<Dictionary_Timespan>("<< /S /S /V 2.5 >>")->V->GetDouble());
  CheckFails<Dictionary_Timespan>(
      {"<< /S /F /V 1 >>", "<< /S /S >>", "<< /Type /MediaOffset /S /S /V 1 >>", "<< /S (S) /V 1 >>"},
      "MUZ::ERR_PDF_SYNTAX");
  CheckFails<Dictionary_Timespan>({"<< /V 1 >>"}, "MUZ::ERR_PDF_OBJECT_DAMAGED");
  // /Type is tested before /S, /S before /V.
  CheckFails<Dictionary_Timespan>({"<< /Type /MediaOffset /V 1 >>", "<< /S /F >>"}, "MUZ::ERR_PDF_SYNTAX");
  // The unit has no member: a timespan is written with /S /S whatever it
  // was read from, and a new one too.
  EXPECT_EQ("<< /S /S /V 1 /U 2 >>", Text(Read<Dictionary_Timespan>("<< /U 2 /V 1 /S /S >>")->SaveSerialize()));
  // The creator tests /Type and /S without failing.
  EXPECT_TRUE(ADP::Dictionary_TimespanPtr(*doc, Parse("<< /S /F /V 1 >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_TimespanPtr(*doc, Parse("<< /V 1 >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_TimespanPtr(*doc, Parse("<< /S /S /V 1 >>"), false).IsEmpty());

  // Read without /Type and edited: the edited key is the only change.
  auto edited = Read<Dictionary_Timespan>("<< /S /S /V 1 >>");
  edited->V = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(4));
  EXPECT_EQ("<< /S /S /V 4 >>", Text(edited->SaveSerialize()));

  Dictionary_Timespan fresh;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { fresh.SaveSerialize(); }));
  fresh.V = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(2.5));
  EXPECT_EQ("<< /Type /Timespan /S /S /V 2.5 >>", Text(fresh.SaveSerialize()));
}

TEST_F(MediaClipTest, DurationsReadTheirTimespanOnlyForTime) {
  Dictionary_Media_Duration fresh;
  EXPECT_EQ("<< /Type /MediaDuration /S /I >>", Text(fresh.SaveSerialize()));
  const struct {
    const char* text;
    DurationKind kind;
    bool timespan;
    const char* written;
  } cases[] = {
      {"<< /S /I /T << /S /S /V 1 >> >>", DurationKind::Intrinsic, false, "<< /S /I /T << /S /S /V 1 >> >>"},
      {"<< /S /F /Type /MediaDuration >>", DurationKind::Infinity, false, "<< /Type /MediaDuration /S /F >>"},
      {"<< /T << /S /S /V 5 >> /S /T >>", DurationKind::Time, true, "<< /S /T /T << /S /S /V 5 >> >>"},
      {"<< /S /T /T 5 0 R >>", DurationKind::Time, true, "<< /S /T /T 5 0 R >>"},
      // A timespan without /S is no timespan: kept as read, the duration
      // still builds.
      {"<< /S /T /T << /V 5 >> >>", DurationKind::Time, false, "<< /S /T /T << /V 5 >> >>"},
  };
  for (const auto& c : cases) {
    auto duration = Read<Dictionary_Media_Duration>(c.text);
    EXPECT_EQ(c.kind, duration->durationType) << c.text;
    EXPECT_EQ(c.timespan, !duration->T.IsEmpty()) << c.text;
    EXPECT_EQ(c.written, Text(duration->SaveSerialize())) << c.text;
  }
  // A timespan without /V fails its own reading, and so the duration whose
  // required key it is.
  CheckFails<Dictionary_Media_Duration>({"<< /S /X >>", "<< >>", "<< /S /T >>", "<< /Type /Timespan /S /I >>",
                                         "<< /S /T /T << /S /S >> >>", "<< /S 99 0 R >>", "<< /S (I) >>"},
                                        "MUZ::ERR_PDF_SYNTAX");
  // The duration's and the timespan's own failures come from their
  // constructors, each check with its own line, and carry no data.
  const std::string duration = "Brevanteclor::MUZ::ADP::Dictionary_Media_Duration::Dictionary_Media_Duration("
                               "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)";
  const std::string timespan = "Brevanteclor::MUZ::ADP::Dictionary_Timespan::Dictionary_Timespan("
                               "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)";
  const struct {
    const char* text;
    const std::string* function;
    int line;
  } raisers[] = {{"<< /S /X >>", &duration, 45},
                 {"<< /S 99 0 R >>", &duration, 45},
                 {"<< >>", &duration, 51},
                 {"<< /S /T >>", &duration, 73},
                 {"<< /S /T /T << /S /S >> >>", &timespan, 32}};
  for (const auto& raiser : raisers) {
    try {
      Read<Dictionary_Media_Duration>(raiser.text);
      ADD_FAILURE() << raiser.text;
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty()) << raiser.text;
      EXPECT_EQ(*raiser.function, errors.back().GetFunction()) << raiser.text;
      EXPECT_EQ(raiser.line, errors.back().GetLine()) << raiser.text;
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(errors.back().GetData(i).empty()) << raiser.text << " " << i;
    }
  }

  // Read without /Type and edited: the edited keys are the only change.
  auto intrinsic = Read<Dictionary_Media_Duration>("<< /S /I >>");
  intrinsic->durationType = DurationKind::Time;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { intrinsic->SaveSerialize(); }));
  intrinsic->T = ADP::Dictionary_TimespanPtr(*doc, RefTo(5), false);
  EXPECT_EQ("<< /S /T /T 5 0 R >>", Text(intrinsic->SaveSerialize()));
}

} // namespace MediaClipTestDetail
} // namespace MUZ
} // namespace Brevanteclor
