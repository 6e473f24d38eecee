/*
 * Turns hand-given items into what the engine's passes read after a drawing. CreateDraw copies the
 * collected items and column widths into a draw, whose run fills a new Tokenizer with one token
 * per item, mapped by the page's matrix. Items added later therefore reach only draws created
 * afterwards, while the record is shared, so the count and the fail switch act on existing draws
 * too. CreateTrivialDrawer takes a second path without tokens or matrix, handing texts and strokes
 * to a sink in their given coordinates.
 */
#include "tests/engine/GivenTokensPage.h"

#include "engine/input/TrivialDrawer.h"

#include <functional>
#include <utility>

#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/VGPictureToken.h"

namespace Brevanteclor {
namespace WRT {

namespace GivenTokensPageDetail {

class GivenDraw : public Draw {
public:
  GivenDraw(std::vector<GivenTokensPage::Item> items, std::vector<int32_t> widths,
            KOB::SimpleMatrix<UnrotatedSpace, Space> matrix, std::shared_ptr<GivenTokensPage::Record> record,
            std::weak_ptr<Page> page)
      : Draw(nullptr), m_items(std::move(items)), m_widths(std::move(widths)), m_matrix(matrix),
        m_record(std::move(record)), m_page(std::move(page)) {}

protected:
  std::shared_ptr<ImageConverter> DrawThePage(PageTokenizationType, const Options&, std::shared_ptr<FontTrackers>,
                                              const DrawParams& params, const Draw2ndPassParams&,
                                              ProgressMonitor*) override {
    // Counted before the failure check, so failed drawings show in the count and thread as well.
    ++m_record->draws;
    m_record->lastThread = std::this_thread::get_id();
    // Throwing here leaves the tokenizer untouched, as the new one is made only below.
    if (m_record->failDrawing)
      WRT_THROW(pdfSyntax);
    tokenizer = std::make_shared<Tokenizer>(m_matrix);
    // Null if SetSelf was never called or the page's owner is gone.
    tokenizer->Page = m_page.lock();
    // The passes read what the drawing was asked for (template columns).
    tokenizer->DrawParams = tokenizer->drawParams2 = params;
    for (const GivenTokensPage::Item& item : m_items) {
      std::unique_ptr<Token> token;
      if (item.kind == Token::Text) {
        auto text = std::make_unique<TextToken>(true, 0, 0, 0, 0);
        const size_t n = item.text.size();
        // A box from x 10 to 40 with three UTF-16 units gives 10 per glyph: 10-20, 20-30, 30-40.
        // Empty text skips the division and gets no glyphs.
        const double w = n ? item.box.GetWidth() / static_cast<double>(n) : 0;
        GlyphGeometries glyphs;
        XPoses xs;
        for (size_t i = 0; i < n; ++i) {
          // The split happens in unrotated space and each piece is mapped afterwards, so glyphs
          // follow the text's direction on a turned page.
          const UnrotatedRect glyph(item.box.x1 + w * static_cast<double>(i), item.box.y1,
                                    item.box.x1 + w * static_cast<double>(i + 1), item.box.y2);
          glyphs.push_back(GlyphQuad::FromBox(m_matrix.Transform(glyph)));
          xs.push_back(static_cast<float>(glyphs.back().GetBox().x1));
        }
        // Characters, font ids, positions and quads all have n entries, one per UTF-16 unit.
        text->SetChars(item.text, FontIDs(n, 0), xs, glyphs);
        token = std::move(text);
      } else {
        const RectAlt r = m_matrix.Transform(item.box);
        if (item.kind == Token::Bitmap)
          token = std::make_unique<BitmapToken>(r.ToRect(), false, KOB::RightAnglesDegs(), 0, nullptr, 0,
                                                KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1);
        else if (item.kind == Token::Control)
          token = std::make_unique<ControlToken>(r.ToRect(), 0, 0, 0, 0, std::vector<std::wstring>());
        else
          token = std::make_unique<VGPictureToken>(r, 0, agg::path_storage(), 0, 0);
      }
      // Set for every kind, since text was constructed without a box; the edges below derive from
      // it.
      token->rect = m_matrix.Transform(item.box);
      // The edges the layout reads: the box, its bottom as the baseline.
      token->left = static_cast<float>(token->rect.x1);
      token->right = token->textEnd = static_cast<float>(token->rect.x2);
      token->SetTop(static_cast<float>(token->rect.y1));
      token->SetBottom(static_cast<float>(token->rect.y2));
      // Only the stored edges flip: a rect of x 10-40, y 5-15 gets left 40, right 10, top 15,
      // bottom 5. The rect stays ordered and textEnd stays 40.
      if (item.reversed) {
        std::swap(token->left, token->right);
        token->SetTop(static_cast<float>(token->rect.y2));
        token->SetBottom(static_cast<float>(token->rect.y1));
      }
      // Cleared even for a text item without characters.
      token->empty = false;
      tokenizer->Add(std::move(token));
    }
    tokenizer->SetColumnTextWidths(m_widths);
    // Set once all tokens and widths are in; the result is left in the tokenizer, not in the
    // return value.
    tokenizer->complete = true;
    return nullptr;
  }

private:
  std::vector<GivenTokensPage::Item> m_items;
  std::vector<int32_t> m_widths;
  KOB::SimpleMatrix<UnrotatedSpace, Space> m_matrix;
  std::shared_ptr<GivenTokensPage::Record> m_record;
  // Weak, so a draw that outlives its page does not keep it alive.
  std::weak_ptr<Page> m_page;
};

class GivenTrivialDrawer : public TrivialDrawer {
public:
  typedef std::function<void(Sink*, bool, bool)> Body;
  GivenTrivialDrawer(Document* document, bool textEnabled, bool vgEnabled, Sink* sink, Body body)
      : TrivialDrawer(document, nullptr, textEnabled, vgEnabled, sink), m_body(std::move(body)) {}
  void Draw(ProgressMonitor*) override { m_body(sink, textEnabled, vgEnabled); }

private:
  Body m_body;
};

} // namespace GivenTokensPageDetail

GivenTokensPage::GivenTokensPage(Document* document, PageNo no, double width, double height, int rotation)
    : Page(document, no), m_size(width, height), m_record(std::make_shared<Record>()) {
  // The remainder keeps the sign, so 360 is added before the unsigned cast: -90 becomes 270, and
  // 450 becomes 90.
  baseRotation = KOB::RightAnglesDegs(static_cast<uint16_t>(((rotation % 360) + 360) % 360), true);
  this->rotation = baseRotation;
}

// Follows the base rotation, so turning the page later does not change it. A 600 by 800 page with
// base 90 gives 800 by 600.
KOB::Size<OriginalSpace> GivenTokensPage::GetOriginalSize() const {
  return baseRotation.IsQuarterTurn() ? KOB::Size<OriginalSpace>(m_size.height, m_size.width)
                                      : KOB::Size<OriginalSpace>(m_size.width, m_size.height);
}

// Follows the current rotation instead, so width and height swap whenever the page stands at a
// quarter turn.
KOB::Size<Space> GivenTokensPage::GetSize() const {
  return GetRotation().IsQuarterTurn() ? KOB::Size<Space>(m_size.height, m_size.width)
                                       : KOB::Size<Space>(m_size.width, m_size.height);
}

void GivenTokensPage::AddText(const std::u16string& text, const UnrotatedRect& box, int32_t row, int32_t column) {
  Item item;
  item.text = text;
  item.box = box;
  item.row = row;
  item.column = column;
  m_items.push_back(item);
}

void GivenTokensPage::AddToken(Token::Kind kind, const UnrotatedRect& box) {
  Item item;
  item.kind = kind;
  item.box = box;
  m_items.push_back(item);
}

// Relies on AddToken appending the new item last.
void GivenTokensPage::AddReversedToken(Token::Kind kind, const UnrotatedRect& box) {
  AddToken(kind, box);
  m_items.back().reversed = true;
}

// The matrix is taken now, so a draw keeps the rotation in force when it was created.
std::shared_ptr<Draw> GivenTokensPage::CreateDraw() const {
  return std::make_shared<GivenTokensPageDetail::GivenDraw>(m_items, m_widths, GetMatrix(), m_record, m_self);
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

std::shared_ptr<TrivialDrawer> GivenTokensPage::CreateTrivialDrawer(bool textEnabled, bool vgEnabled,
                                                                    TrivialDrawer::Sink* sink) const {
  // Copied so that the drawer does not depend on the page's own lists when it runs.
  std::vector<Item> items = m_items;
  std::vector<Stroke> strokes = m_strokes;
  return std::make_shared<GivenTokensPageDetail::GivenTrivialDrawer>(
      GetDocument(), textEnabled, vgEnabled, sink, [items, strokes](TrivialDrawer::Sink* to, bool texts, bool vgs) {
        for (const Item& item : items) {
          if (!texts || item.kind != Token::Text)
            continue;
          // Widens unit by unit; a surrogate pair stays two characters.
          std::wstring text(item.text.begin(), item.text.end());
          const UnrotatedRect& b = item.box;
          // The baseline a fifth of the box above its bottom.
          const double base = b.y2 - (b.y2 - b.y1) / 5;
          // Corners go top left, top right, bottom left, bottom right, then the baseline's ends.
          // With y1 100 and y2 120 the baseline lies at 116.
          to->AddText(text, PointO(b.x1, b.y1), PointO(b.x2, b.y1), PointO(b.x1, b.y2), PointO(b.x2, b.y2),
                      PointO(b.x1, base), PointO(b.x2, base));
        }
        for (const Stroke& s : strokes)
          if (vgs)
            to->AddVG(s.segments, s.color, s.width);
      });
}

} // namespace WRT
} // namespace Brevanteclor
