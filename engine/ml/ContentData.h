#pragma once
// A page reduced to what the matchers compare: its rectangle, its texts as
// digests at quantised places and its stroked paths with whole-unit
// coordinates. Items are kept once each, in drawing order.
#include "common/Segment.h"
#include "engine/input/TrivialDrawer.h"
#include "engine/ml/Matcher.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Page;

namespace ML {

class Matcher::ContentData : public TrivialDrawer::Sink {
public:
  struct Rectangle {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
  };

  class TrivialText {
  public:
    // The digest of the text's UTF-8 bytes and the six points quantised; an
    // empty text: "WRT::wrongParam".
    TrivialText(const std::wstring& text, const PointO& topStart, const PointO& topEnd, const PointO& bottomStart,
                const PointO& bottomEnd, const PointO& baselineStart, const PointO& baselineEnd);
    // From the stored text form, taken as it stands.
    explicit TrivialText(const Property& node);
    void ToString(ExProperty& node, bool withDefaults) const;
    bool operator==(const TrivialText& o) const;
    bool operator!=(const TrivialText& o) const { return !(*this == o); }

    std::wstring Text;
    PointO TopStart, TopEnd, BottomStart, BottomEnd, BaselineStart, BaselineEnd;
    bool IsNumber = false;
  };

  class TrivialVG {
  public:
    // No segment, or a colour without alpha: "WRT::wrongParam".
    TrivialVG(const std::vector<KOB::Segment<OriginalSpace>>& segments, ARGB color, OriginalSpace::Unit width);
    explicit TrivialVG(const Property& node);
    void ToString(ExProperty& node, bool withDefaults) const;
    bool operator==(const TrivialVG& o) const;
    bool operator!=(const TrivialVG& o) const { return !(*this == o); }

    std::vector<KOB::Segment<OriginalSpace>> Segments;
    ARGB Color = 0xFF000000u;
    OriginalSpace::Unit Width = 0;

  private:
    // Duplicates out (first kept), then ascending by y1, y2, x1, x2.
    void Normalise();
  };

  ContentData() {}
  // Draws the page into this content.
  ContentData(const Page& page, bool withTexts, bool withVectorGraphics, ProgressMonitor* monitor);
  ContentData(const ContentData&) = default;
  ContentData& operator=(const ContentData&) = default;
  ContentData(ContentData&&) = default;
  ContentData& operator=(ContentData&&) = default;

  // Appends the stored items to those present; the rectangle must end up non-empty.
  void Load(const Property& node, ProgressMonitor* monitor);
  void Save(ExProperty& node, bool withDefaults, ProgressMonitor* monitor) const;

  void OnText(const std::wstring& text, const PointO& topStart, const PointO& topEnd, const PointO& bottomStart,
              const PointO& bottomEnd, const PointO& baselineStart, const PointO& baselineEnd);
  void OnVectorGraphics(const std::vector<KOB::Segment<OriginalSpace>>& segments, ARGB color,
                        OriginalSpace::Unit width);
  // The drawer's calls.
  void AddText(const std::wstring& text, const PointO& topStart, const PointO& topEnd, const PointO& bottomStart,
               const PointO& bottomEnd, const PointO& baselineStart, const PointO& baselineEnd) override {
    OnText(text, topStart, topEnd, bottomStart, bottomEnd, baselineStart, baselineEnd);
  }
  void AddVG(const std::vector<KOB::Segment<OriginalSpace>>& outline, ARGB color,
             OriginalSpace::Unit lineWidth) override {
    OnVectorGraphics(outline, color, lineWidth);
  }

  bool operator==(const ContentData& o) const {
    return Rect.Left == o.Rect.Left && Rect.Top == o.Rect.Top && Rect.Right == o.Rect.Right &&
           Rect.Bottom == o.Rect.Bottom && Texts == o.Texts && VGs == o.VGs;
  }
  bool operator!=(const ContentData& o) const { return !(*this == o); }

  Rectangle Rect;
  std::vector<TrivialText> Texts;
  std::vector<TrivialVG> VGs;
};

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
