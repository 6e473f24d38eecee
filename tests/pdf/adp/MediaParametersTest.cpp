// Media play and screen parameters with their must-honour / best-effort
// dictionaries, floating windows, players and player descriptions: tables of
// dictionaries read and written back, refused values kept as read, and the
// failures of their /Type tests and required keys.
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_FloatingWindowParameters.h"
#include "pdf/adp/Dictionary_Media_Duration.h"
#include "pdf/adp/Dictionary_Media_PlayParameters.h"
#include "pdf/adp/Dictionary_Media_PlayParameters_MH_BE.h"
#include "pdf/adp/Dictionary_Media_PlayerInfo.h"
#include "pdf/adp/Dictionary_Media_Players.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters_MH_BE.h"
#include "pdf/adp/Dictionary_SoftwareIdentifier.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace MediaParametersTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_FloatingWindowParameters;
using ADP::Dictionary_Media_PlayerInfo;
using ADP::Dictionary_Media_Players;
using ADP::Dictionary_Media_PlayParameters;
using ADP::Dictionary_Media_PlayParameters_MH_BE;
using ADP::Dictionary_Media_ScreenParameters;
using ADP::Dictionary_Media_ScreenParameters_MH_BE;
using ADP::Document;

struct ParameterWarnings {
  ParameterWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~ParameterWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

struct WriteCase {
  const char* text;
  const char* written;
};

class MediaParametersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a player description without /PID; 4: a software identifier.
    doc = DocumentWith({{3, "<< /Type /MediaPlayerInfo >>"}, {4, "<< /U (vnd.example:player) >>"}});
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
  // The creator's /Type test on a direct dictionary, which never fails.
  template <class T> bool Built(const std::string& text) {
    return !ADP::Memory::SwapablePtr<T>(*doc, Parse(text), false).IsEmpty();
  }
  std::unique_ptr<Document> doc;
  ParameterWarnings warnings;
};

TEST_F(MediaParametersTest, PlayParameters) {
  EXPECT_EQ("<< /Type /MediaPlayParams >>", Text(Dictionary_Media_PlayParameters().SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_Media_PlayParameters_MH_BE().SaveSerialize()));
  CheckWrites<Dictionary_Media_PlayParameters>({
      {"<< /Type /MediaPlayParams /MH << /V 50 >> >>", "<< /Type /MediaPlayParams /MH << /V 50 >> >>"},
      {"<< /BE 8 0 R /MH 7 0 R >>", "<< /MH 7 0 R /BE 8 0 R >>"},
      {"<< /PL << /Type /MediaClip >> /X 1 >>", "<< /PL << /Type /MediaClip >> /X 1 >>"},
  });
  auto play = Read<Dictionary_Media_PlayParameters>("<< /MH << /V 50 >> /PL << /A [4 0 R] >> >>");
  EXPECT_EQ(50, play->MH->V->value);
  EXPECT_TRUE(play->BE.IsEmpty());
  EXPECT_EQ(1u, play->PL->A->size());
  CheckFails<Dictionary_Media_PlayParameters>({"<< /Type /MediaClip >>"}, "MUZ::ERR_PDF_SYNTAX");
  EXPECT_TRUE(Built<Dictionary_Media_PlayParameters>("<< >>"));
  EXPECT_TRUE(Built<Dictionary_Media_PlayParameters>("<< /Type /MediaPlayParams >>"));
  EXPECT_FALSE(Built<Dictionary_Media_PlayParameters>("<< /Type /MediaClip >>"));
  // Read without /Type and edited: the edited key is the only change.
  auto edited = Read<Dictionary_Media_PlayParameters>("<< /MH 7 0 R >>");
  edited->BE =
      ADP::Memory::SwapablePtr<Dictionary_Media_PlayParameters_MH_BE>(new Dictionary_Media_PlayParameters_MH_BE());
  EXPECT_EQ("<< /MH 7 0 R /BE << >> >>", Text(edited->SaveSerialize()));
}

TEST_F(MediaParametersTest, PlayParametersMustHonourAndBestEffort) {
  CheckWrites<Dictionary_Media_PlayParameters_MH_BE>({
      {"<< /RC 2.5 /A true /D << /S /F >> /F 1 /C false /V 100 >>",
       "<< /V 100 /C false /F 1 /D << /S /F >> /A true /RC 2.5 >>"},
      // Values of the wrong kind are refused and kept; no default is added.
      {"<< /V (loud) >>", "<< /V (loud) >>"},
      {"<< /D << /Type /MediaPlayers >> >>", "<< /D << /Type /MediaPlayers >> >>"},
      // A duration that fails its own reading is dropped the same way.
      {"<< /D << /S /X >> /A true >>", "<< /D << /S /X >> /A true >>"},
      {"<< /Type /Any >>", "<< /Type /Any >>"},
  });
  auto mh = Read<Dictionary_Media_PlayParameters_MH_BE>("<< /V (loud) /D << /S /X >> /RC 2.5 >>");
  EXPECT_TRUE(mh->V.IsEmpty());
  EXPECT_TRUE(mh->D.IsEmpty());
  EXPECT_DOUBLE_EQ(2.5, mh->RC->GetDouble());
  mh->V = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(30));
  EXPECT_EQ("<< /V 30 /D << /S /X >> /RC 2.5 >>", Text(mh->SaveSerialize()));
}

TEST_F(MediaParametersTest, ScreenParameters) {
  EXPECT_EQ("<< /Type /MediaScreenParams >>", Text(Dictionary_Media_ScreenParameters().SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_Media_ScreenParameters_MH_BE().SaveSerialize()));
  CheckWrites<Dictionary_Media_ScreenParameters>({
      {"<< /Type /MediaScreenParams /BE << /W 0 /F 12 0 R >> >>",
       "<< /Type /MediaScreenParams /BE << /W 0 /F 12 0 R >> >>"},
      {"<< /BE << >> /MH << /W 3 >> >>", "<< /MH << /W 3 >> /BE << >> >>"},
  });
  CheckFails<Dictionary_Media_ScreenParameters>({"<< /Type /MediaPlayParams >>", "7"}, "MUZ::ERR_PDF_SYNTAX");
  EXPECT_FALSE(Built<Dictionary_Media_ScreenParameters>("<< /Type /MediaPlayParams >>"));
  EXPECT_TRUE(Built<Dictionary_Media_ScreenParameters>("<< /MH << >> >>"));

  const struct {
    const char* text;
    int colours; // -1: no list
    const char* written;
  } cases[] = {
      {"<< /B [1 1 1] >>", 3, "<< /B [1 1 1] >>"},
      {"<< /B [1 (x) 1] >>", 3, "<< /B [1 (x) 1] >>"},
      {"<< /B [] >>", 0, "<< /B [] >>"},
      {"<< /B 1 >>", -1, "<< /B 1 >>"},
      {"<< /F << /Type /MediaClip >> /O 0.5 /M 1 /B [0 0 0] >>", 3,
       "<< /B [0 0 0] /O 0.5 /M 1 /F << /Type /MediaClip >> >>"},
  };
  for (const auto& c : cases) {
    auto mh = Read<Dictionary_Media_ScreenParameters_MH_BE>(c.text);
    EXPECT_EQ(c.colours, mh->B.IsEmpty() ? -1 : static_cast<int>(mh->B->size())) << c.text;
    EXPECT_EQ(c.written, Text(mh->SaveSerialize())) << c.text;
  }
  auto mh = Read<Dictionary_Media_ScreenParameters_MH_BE>("<< /B [1 (x) 1] /F << /Type /MediaClip >> >>");
  EXPECT_TRUE((*mh->B)[1].IsEmpty());
  EXPECT_TRUE(mh->F.IsEmpty());
  (*mh->B)[1] = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(0.5));
  EXPECT_EQ("<< /B [1 0.5 1] /F << /Type /MediaClip >> >>", Text(mh->SaveSerialize()));
}

TEST_F(MediaParametersTest, FloatingWindows) {
  EXPECT_EQ("<< /Type /FWParams >>", Text(Dictionary_FloatingWindowParameters().SaveSerialize()));
  CheckWrites<Dictionary_FloatingWindowParameters>({
      {"<< /Type /FWParams >>", "<< /Type /FWParams >>"},
      {"<< >>", "<< >>"},
      {"<< /TT [(en) (Title)] /R 0 /UC true /T true /O 1 /P 4 /RT 0 /D [320 240] /Type /FWParams /Z 1 >>",
       "<< /Type /FWParams /D [320 240] /RT 0 /P 4 /O 1 /T true /UC true /R 0 /TT [(en) (Title)] /Z 1 >>"},
      {"<< /D [640 /Wide 480] >>", "<< /D [640 /Wide 480] >>"},
      {"<< /D 640 /T 1 >>", "<< /D 640 /T 1 >>"},
      {"<< /TT [(en) 5 (fr) (Titre)] >>", "<< /TT [(en) 5 (fr) (Titre)] >>"},
  });
  const struct {
    const char* text;
    int sizes;  // -1: no list
    int titles; // -1: no list
  } cases[] = {
      {"<< /D [640 480] >>", 2, -1}, {"<< /D [640 /Wide 480] >>", 3, -1},  {"<< /D 640 >>", -1, -1},
      {"<< /D [] /TT [] >>", 0, 0},  {"<< /TT [(en) (a) (fr)] >>", -1, 1}, {"<< /TT [(en) 5 (fr) (b)] >>", -1, 1},
  };
  for (const auto& c : cases) {
    auto window = Read<Dictionary_FloatingWindowParameters>(c.text);
    EXPECT_EQ(c.sizes, window->D.IsEmpty() ? -1 : static_cast<int>(window->D->size())) << c.text;
    EXPECT_EQ(c.titles, window->TT.IsEmpty() ? -1 : static_cast<int>(window->TT->size())) << c.text;
  }
  auto window = Read<Dictionary_FloatingWindowParameters>("<< /D [640 /Wide 480] /T 1 >>");
  EXPECT_TRUE((*window->D)[1].IsEmpty());
  EXPECT_TRUE(window->T.IsEmpty());
  CheckFails<Dictionary_FloatingWindowParameters>({"<< /Type /Foo >>", "<< /Type (FWParams) >>"},
                                                  "MUZ::ERR_PDF_SYNTAX");
  EXPECT_FALSE(Built<Dictionary_FloatingWindowParameters>("<< /Type /Foo >>"));
}

TEST_F(MediaParametersTest, PlayerLists) {
  EXPECT_EQ("<< /Type /MediaPlayers >>", Text(Dictionary_Media_Players().SaveSerialize()));
  CheckWrites<Dictionary_Media_Players>({
      {"<< >>", "<< >>"},
      {"<< /MU << /PID << >> >> >>", "<< /MU << /PID << >> >> >>"}, // not a list: kept as read
      {"<< /A [] >>", "<< /A [] >>"},
      {"<< /NU [3 0 R 5 << /Type /Foo /PID << >> >>] >>", "<< /NU [3 0 R 5 << /Type /Foo /PID << >> >>] >>"},
      // A direct description without /PID fails its list, which is kept.
      {"<< /A [<< /PID << >> >>] /MU [<< /MH << >> >>] >>", "<< /MU [<< /MH << >> >>] /A [<< /PID << >> >>] >>"},
  });
  auto players = Read<Dictionary_Media_Players>("<< /NU [3 0 R 5 << /Type /Foo /PID << >> >>] /A [] >>");
  ASSERT_EQ(3u, players->NU->size());
  EXPECT_TRUE((*players->NU)[0].IsIndirect());
  EXPECT_FALSE((*players->NU)[0].IsLoaded()); // a description without /PID by reference goes unnoticed
  EXPECT_TRUE((*players->NU)[1].IsEmpty() && (*players->NU)[2].IsEmpty());
  EXPECT_TRUE(players->A->empty());
  // A list of the same length keeps the other elements no description took,
  // as read.
  ADP::Dictionary_Media_PlayerInfoPtr added;
  added.New();
  added->PID = ADP::Dictionary_SoftwareIdentifierPtr(*doc, RefTo(4), false);
  (*players->NU)[1] = added;
  EXPECT_EQ("<< /A [] /NU [3 0 R << /Type /MediaPlayerInfo /PID 4 0 R >> << /Type /Foo /PID << >> >>] >>",
            Text(players->SaveSerialize()));

  auto failing = Read<Dictionary_Media_Players>("<< /MU [<< /MH << >> >>] >>");
  EXPECT_TRUE(failing->MU.IsEmpty());
  CheckFails<Dictionary_Media_Players>({"<< /Type /Foo >>"}, "MUZ::ERR_PDF_SYNTAX");
  EXPECT_FALSE(Built<Dictionary_Media_Players>("<< /Type /Foo >>"));
}

TEST_F(MediaParametersTest, PlayerDescriptionsNeedTheirPlayer) {
  CheckWrites<Dictionary_Media_PlayerInfo>({
      {"<< /PID << /U (x) >> >>", "<< /PID << /U (x) >> >>"},
      {"<< /MH << /A 1 >> /PID 4 0 R /Type /MediaPlayerInfo >>",
       "<< /Type /MediaPlayerInfo /PID 4 0 R /MH << /A 1 >> >>"},
      {"<< /PID 5 /BE [1] >>", "<< /PID 5 /BE [1] >>"}, // a /PID of the wrong kind is kept as read
  });
  auto info = Read<Dictionary_Media_PlayerInfo>("<< /PID << /U (x) >> /MH << /A 1 >> >>");
  EXPECT_EQ("x", info->PID->U->bytes);
  EXPECT_EQ("<< /A 1 >>", Text(info->MH->Value));
  CheckFails<Dictionary_Media_PlayerInfo>({"<< >>", "<< /MH << >> >>", "<< /Type /Foo /PID << >> >>"},
                                          "MUZ::ERR_PDF_SYNTAX");
  EXPECT_FALSE(Built<Dictionary_Media_PlayerInfo>("<< /Type /Foo /PID << >> >>"));
  // No /PID: the constructor's own refusal, with no data; a wrong /Type is
  // found first, by the type check.
  for (const char* text : {"<< >>", "<< /MH 99 0 R /BE << >> >>", "<< /Type /Foo >>"}) {
    try {
      Read<Dictionary_Media_PlayerInfo>(text);
      ADD_FAILURE() << text;
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty()) << text;
      const bool typed = std::string(text).find("Type") != std::string::npos;
      const std::string constructor =
          "Brevanteclor::MUZ::ADP::Dictionary_Media_PlayerInfo::Dictionary_Media_PlayerInfo("
          "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)";
      EXPECT_EQ(!typed, constructor == errors.back().GetFunction()) << text << " " << errors.back().GetFunction();
      if (!typed) {
        EXPECT_EQ(31, errors.back().GetLine());
        for (int i = 0; i < 4; ++i)
          EXPECT_TRUE(errors.back().GetData(i).empty()) << text << " " << i;
      }
    }
  }

  // A new description has no player to write until one is given.
  Dictionary_Media_PlayerInfo fresh;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { fresh.SaveSerialize(); }));
  fresh.PID.New();
  EXPECT_EQ("<< /Type /MediaPlayerInfo /PID << >> >>", Text(fresh.SaveSerialize()));
}

} // namespace MediaParametersTestDetail
} // namespace MUZ
} // namespace Brevanteclor
