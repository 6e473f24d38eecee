// The small typed dictionaries that carry values from reading to saving:
// icon fit, legal attestation, mark information, measure, movie and movie
// activation. Defaults, refused values kept as read, and writing order.
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_IconFit.h"
#include "pdf/adp/Dictionary_LegalAttestation.h"
#include "pdf/adp/Dictionary_MarkInformation.h"
#include "pdf/adp/Dictionary_Measure.h"
#include "pdf/adp/Dictionary_Movie.h"
#include "pdf/adp/Dictionary_MovieActivation.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace SmallDictionariesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Document;

struct SmallWarnings {
  SmallWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~SmallWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class SmallDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    doc = DocumentWith({
        {5, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                               "/ColorSpace /DeviceGray",
                               "x")},
        {6, "true"},
        {7, "/Repeat"},
        {8, "<< /Type /Filespec /F (movie.mov) >>"},
        {9, "12"},
        {10, PdfBuilder::Stream("", "x")},
    });
  }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  template <class T> std::string RoundTrip(const std::string& text) { return Text(Read<T>(text)->SaveSerialize()); }

  std::unique_ptr<Document> doc;
  SmallWarnings warnings;
};

// ---- icon fit ----

TEST_F(SmallDictionariesTest, IconFitReadsItsFourKeys) {
  struct Case {
    const char* dictionary;
    int32_t sw, s;
    double a0, a1;
    bool fb;
    size_t warnings;
  };
  const Case cases[] = {
      {"<< >>", 0, 1, 0.5, 0.5, false, 0},
      {"<< /SW /B /S /A /A [0 1] /FB true >>", 1, 0, 0, 1, true, 0},
      {"<< /SW /S >>", 2, 1, 0.5, 0.5, false, 0},
      {"<< /SW /N /S /P >>", 3, 1, 0.5, 0.5, false, 0},
      {"<< /SW /X >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /S (P) >>", 0, 1, 0.5, 0.5, false, 1},
      // A place out of range or of the wrong form keeps the centre.
      {"<< /A [1.5 0.2] >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /A [0.2 -0.1] >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /A [0.3] >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /A [0.1 0.2 0.3] >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /A [0.3 /x] >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /A /Center >>", 0, 1, 0.5, 0.5, false, 1},
      {"<< /FB 1 >>", 0, 1, 0.5, 0.5, false, 1},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    auto fit = Read<ADP::Dictionary_IconFit>(c.dictionary);
    EXPECT_EQ(c.sw, fit->SW) << c.dictionary;
    EXPECT_EQ(c.s, fit->S) << c.dictionary;
    EXPECT_EQ(c.a0, fit->A[0]) << c.dictionary;
    EXPECT_EQ(c.a1, fit->A[1]) << c.dictionary;
    EXPECT_EQ(c.fb, fit->FB) << c.dictionary;
    EXPECT_EQ(c.warnings, warnings.texts.size()) << c.dictionary;
    EXPECT_EQ(c.dictionary, Text(fit->SaveSerialize())) << c.dictionary; // unedited: as read
  }
}

TEST_F(SmallDictionariesTest, IconFitWritesOnlyWhatDiffersFromTheDefaults) {
  ADP::Dictionary_IconFit fit;
  EXPECT_EQ("<< >>", Text(fit.SaveSerialize()));
  fit.FB = true;
  fit.A[1] = 0;
  fit.S = 0;
  fit.SW = 3;
  EXPECT_EQ("<< /SW /N /S /A /A [0.5 0] /FB true >>", Text(fit.SaveSerialize()));
  // Numbers without a name write no key.
  fit.SW = 7;
  fit.S = -2;
  EXPECT_EQ("<< /A [0.5 0] /FB true >>", Text(fit.SaveSerialize()));
  fit.S = 0;
  fit.SW = 3;
  fit.A[1] = NAN; // differs from every default, and cannot be written
  EXPECT_NE("", CodeOf([&] { fit.SaveSerialize(); }));
  // Keys in table order whatever their stored order; defaults read from the
  // file stay until the program changes them.
  auto stored = Read<ADP::Dictionary_IconFit>("<< /FB false /A [0.2 0.4] /S /P /SW /A /Zz 1 >>");
  EXPECT_EQ("<< /SW /A /S /P /A [0.2 0.4] /FB false /Zz 1 >>", Text(stored->SaveSerialize()));
  stored->SW = 0;
  stored->A[0] = 0.5;
  stored->A[1] = 0.5;
  EXPECT_EQ("<< /SW /A /S /P /FB false /Zz 1 >>", Text(stored->SaveSerialize()));
}

// ---- legal attestation, mark information, measure ----

TEST_F(SmallDictionariesTest, CarriedValuesRoundTrip) {
  struct Case {
    std::function<std::string(const std::string&)> roundTrip;
    const char* stored;
    const char* written;
  };
  auto legal = [this](const std::string& t) { return RoundTrip<ADP::Dictionary_LegalAttestation>(t); };
  auto mark = [this](const std::string& t) { return RoundTrip<ADP::Dictionary_MarkInformation>(t); };
  auto measure = [this](const std::string& t) { return RoundTrip<ADP::Dictionary_Measure>(t); };
  const Case cases[] = {
      {legal, "<< >>", "<< >>"},
      {legal, "<< /Attestation (ok) /JavaScriptActions 2 /DevDepGS_FL 1 /Annotations 9 0 R >>",
       "<< /JavaScriptActions 2 /DevDepGS_FL 1 /Annotations 9 0 R /Attestation (ok) >>"},
      // Not modelled or refused: kept as read, after the modelled keys.
      {legal, "<< /Type /Legal /OptionalContent 1 /TrueTypeFonts 3 /Attestation /Name >>",
       "<< /TrueTypeFonts 3 /OptionalContent 1 /Attestation /Name /Type /Legal >>"},
      {mark, "<< >>", "<< >>"},
      {mark, "<< /Suspects false /Marked true >>", "<< /Marked true /Suspects false >>"},
      {mark, "<< /Marked 1 /UserProperties 6 0 R >>", "<< /Marked 1 /UserProperties 6 0 R >>"},
      {measure, "<< /Subtype /RL /Type /Measure /R (1 in = 1 ft) >>",
       "<< /Type /Measure /Subtype /RL /R (1 in = 1 ft) >>"},
      {measure, "<< /Type /Other /Subtype (RL) >>", "<< /Type /Other /Subtype (RL) >>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.written, c.roundTrip(c.stored)) << c.stored;

  auto attestation = Read<ADP::Dictionary_LegalAttestation>("<< /OptionalContent 1 /Attestation (\xFE\xFF) >>");
  EXPECT_TRUE(attestation->OptionalContent.IsEmpty());
  EXPECT_EQ("\xFE\xFF", attestation->Attestation->bytes); // bytes, not decoded
  auto measure2 = Read<ADP::Dictionary_Measure>("<< /Type /Other /Subtype (RL) >>");
  EXPECT_EQ("Other", measure2->Type->text); // never compared with /Measure
  EXPECT_TRUE(measure2->Subtype.IsEmpty()); // a string is no name: kept as read
}

TEST_F(SmallDictionariesTest, NewCarriedDictionariesWriteOnlyWhatIsSet) {
  ADP::Dictionary_LegalAttestation legal;
  EXPECT_EQ("<< >>", Text(legal.SaveSerialize()));
  legal.URIActions = ADP::Memory::SwapablePtr<ADP::Integer>(*doc, Parse("4"), false);
  legal.JavaScriptActions = ADP::Memory::SwapablePtr<ADP::Integer>(*doc, Parse("1"), false);
  EXPECT_EQ("<< /JavaScriptActions 1 /URIActions 4 >>", Text(legal.SaveSerialize()));

  ADP::Dictionary_MarkInformation mark;
  mark.Marked = ADP::Memory::SwapablePtr<ADP::Boolean>(*doc, Parse("true"), false);
  EXPECT_EQ("<< /Marked true >>", Text(mark.SaveSerialize()));

  ADP::Dictionary_Measure measure;
  EXPECT_EQ("<< >>", Text(measure.SaveSerialize()));
  measure.Subtype = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/GEO"), false);
  EXPECT_EQ("<< /Subtype /GEO >>", Text(measure.SaveSerialize()));
}

// ---- movie ----

TEST_F(SmallDictionariesTest, MoviePosterTakesAFlagOrAStream) {
  struct Case {
    const char* poster;
    bool flag, stream;
  };
  const Case cases[] = {
      {"true", true, false},   {"6 0 R", true, false}, {"5 0 R", false, true},
      {"9 0 R", false, false}, {"3", false, false},    {"10 0 R", false, true}, // a stream of any kind
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<< /Poster ") + c.poster + " >>";
    auto movie = Read<ADP::Dictionary_Movie>(text);
    EXPECT_EQ(c.flag, !movie->Poster_Boolean.IsEmpty()) << c.poster;
    EXPECT_EQ(c.stream, !movie->Poster_Stream.IsEmpty()) << c.poster;
    EXPECT_EQ(text, Text(movie->SaveSerialize())) << c.poster;
  }
  // Both set by the program: one /Poster, the stream.
  ADP::Dictionary_Movie movie;
  movie.Poster_Boolean = ADP::Memory::SwapablePtr<ADP::Boolean>(*doc, Parse("true"), false);
  EXPECT_EQ("<< /Poster true >>", Text(movie.SaveSerialize()));
  movie.Poster_Stream = ADP::Memory::SwapablePtr<ADP::Stream>(*doc, RefTo(5), false);
  movie.Rotate = ADP::Memory::SwapablePtr<ADP::Integer>(*doc, Parse("90"), false);
  EXPECT_EQ("<< /Rotate 90 /Poster 5 0 R >>", Text(movie.SaveSerialize()));
}

TEST_F(SmallDictionariesTest, MovieFileAndUnmodelledKeys) {
  auto movie = Read<ADP::Dictionary_Movie>("<< /Aspect [640 480] /Rotate 180 /F 8 0 R >>");
  EXPECT_FALSE(movie->F.IsEmpty());
  EXPECT_FALSE(movie->F.IsLoaded());
  EXPECT_EQ(180, movie->Rotate->value);
  EXPECT_EQ("<< /F 8 0 R /Rotate 180 /Aspect [640 480] >>", Text(movie->SaveSerialize()));
  // A file given as a plain string survives too.
  EXPECT_EQ("<< /F (movie.mov) >>", RoundTrip<ADP::Dictionary_Movie>("<< /F (movie.mov) >>"));
}

// ---- movie activation ----

TEST_F(SmallDictionariesTest, MovieActivationMode) {
  struct Case {
    const char* dictionary;
    ADP::Dictionary_MovieActivation::Mode mode;
    size_t warnings;
    const char* written; // null: as stored
  };
  typedef ADP::Dictionary_MovieActivation MA;
  const Case cases[] = {
      {"<< >>", MA::Once, 0, nullptr},
      {"<< /Mode /Once >>", MA::Once, 0, nullptr},
      {"<< /Mode /Open >>", MA::Open, 0, nullptr},
      {"<< /Mode 7 0 R >>", MA::Repeat, 0, nullptr},
      {"<< /Mode /Palindrome >>", MA::Palindrome, 0, nullptr},
      // Refused and kept as read, in its place; the rest is still read.
      {"<< /Mode (Repeat) /Rate 2 >>", MA::Once, 1, "<< /Rate 2 /Mode (Repeat) >>"},
      {"<< /Mode /repeat /Rate 2 >>", MA::Once, 1, "<< /Rate 2 /Mode /repeat >>"},
      {"<< /Mode /Backwards >>", MA::Once, 1, nullptr},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    auto activation = Read<MA>(c.dictionary);
    EXPECT_EQ(c.mode, activation->ModeValue) << c.dictionary;
    EXPECT_EQ(c.warnings, warnings.texts.size()) << c.dictionary;
    EXPECT_EQ(c.written ? c.written : c.dictionary, Text(activation->SaveSerialize())) << c.dictionary;
  }
}

TEST_F(SmallDictionariesTest, MovieActivationWritesInTableOrder) {
  ADP::Dictionary_MovieActivation activation;
  EXPECT_EQ(ADP::Dictionary_MovieActivation::Once, activation.ModeValue);
  EXPECT_EQ("<< >>", Text(activation.SaveSerialize()));
  activation.Rate = ADP::Memory::SwapablePtr<ADP::Number>(*doc, Parse("2"), false);
  EXPECT_EQ("<< /Rate 2 >>", Text(activation.SaveSerialize()));
  activation.ModeValue = static_cast<ADP::Dictionary_MovieActivation::Mode>(6); // no name: no key, no error
  EXPECT_EQ("<< /Rate 2 >>", Text(activation.SaveSerialize()));

  auto stored = Read<ADP::Dictionary_MovieActivation>(
      "<< /Synchronous true /Mode /Repeat /FWScale [1 1] /ShowControls true /Volume 0.5 /Rate -1 >>");
  EXPECT_EQ("<< /Rate -1 /Volume 0.5 /ShowControls true /Mode /Repeat /Synchronous true /FWScale [1 1] >>",
            Text(stored->SaveSerialize()));
  stored->ModeValue = ADP::Dictionary_MovieActivation::Once;
  EXPECT_EQ("<< /Rate -1 /Volume 0.5 /ShowControls true /Synchronous true /FWScale [1 1] >>",
            Text(stored->SaveSerialize()));
  stored->ModeValue = ADP::Dictionary_MovieActivation::Palindrome;
  EXPECT_EQ("<< /Rate -1 /Volume 0.5 /ShowControls true /Mode /Palindrome /Synchronous true /FWScale [1 1] >>",
            Text(stored->SaveSerialize()));
}

} // namespace SmallDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
