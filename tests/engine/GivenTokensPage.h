#pragma once
// A page whose tokens are given rather than drawn, for the engine's tests of
// the passes after the drawing. Its drawing hands out the given tokens, mapped
// into the page's current display space.
#include "engine/page/Page.h"
#include "engine/tokens/Token.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class GivenTokensPage : public Page {
public:
  struct Item {
    Token::Kind kind = Token::Text;
    std::u16string text;
    // Unrotated space; text glyphs share the width evenly.
    UnrotatedRect box;
    int32_t row = 0;
    int32_t column = 0;
    // The token's stored edges in reverse: right left of left, top below bottom.
    bool reversed = false;
  };
  // What the page's drawing was asked to do.
  struct Record {
    unsigned draws = 0;
    bool failDrawing = false;
    // The thread of the latest drawing.
    std::thread::id lastThread;
  };

  // Page no of document.
  GivenTokensPage(Document* document, PageNo no, double width, double height, int rotation);

  void AddText(const std::u16string& text, const UnrotatedRect& box, int32_t row, int32_t column);
  void AddToken(Token::Kind kind, const UnrotatedRect& box);
  // A token whose stored edges come in reverse order.
  void AddReversedToken(Token::Kind kind, const UnrotatedRect& box);
  void SetColumnTextWidths(const std::vector<int32_t>& widths) { m_widths = widths; }
  // From now on every drawing fails with "WRT::pdfSyntax".
  void SetFailDrawing(bool fail) { m_record->failDrawing = fail; }
  unsigned GetDrawCount() const { return m_record->draws; }
  std::thread::id GetLastDrawThread() const { return m_record->lastThread; }
  // Stores content flags as an analysis would.
  void SetContentInfo(ContentInfo info) { contentInfo = info; }
  // The owner of this page: its drawings give their tokenizers the page, as
  // a document's drawing does.
  void SetSelf(const std::shared_ptr<Page>& self) { m_self = self; }

  std::shared_ptr<Draw> CreateDraw() const override;
  KOB::Size<UnrotatedSpace> GetUnrotatedSize() const override { return m_size; }
  KOB::Size<OriginalSpace> GetOriginalSize() const override;
  KOB::Size<Space> GetSize() const override;
  // The page is never drawn into pixels.
  boost::shared_array<unsigned char> Render(const RectAlt&, const KOB::SPP&, ColorModelSpace, uint32_t&, uint32_t&,
                                               uint32_t&, ProgressMonitor*) const override {
    return nullptr;
  }
  // Hands the given texts (at their boxes, unturned) and the given stroked
  // paths to the sink; the page needs a document.
  std::shared_ptr<TrivialDrawer> CreateTrivialDrawer(bool textEnabled, bool vgEnabled,
                                                     TrivialDrawer::Sink* sink) const override;
  void AddStroke(const std::vector<KOB::Segment<OriginalSpace>>& segments, ARGB color, double width) {
    m_strokes.push_back({segments, color, width});
  }

private:
  KOB::Size<UnrotatedSpace> m_size;
  std::vector<Item> m_items;
  std::vector<int32_t> m_widths;
  std::shared_ptr<Record> m_record;
  std::weak_ptr<Page> m_self;
  struct Stroke {
    std::vector<KOB::Segment<OriginalSpace>> segments;
    ARGB color;
    double width;
  };
  std::vector<Stroke> m_strokes;
};

} // namespace WRT
} // namespace Brevanteclor
