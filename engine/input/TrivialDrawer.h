#pragma once
// A reduced drawing device for the table matchers: it walks a page's content
// with a small graphics state of its own and reports only text runs (the
// decoded text and six points framing it) and the outlines of stroked paths
// inside the clip, in the page's original space.
#include "common/Point.h"
#include "common/Segment.h"
#include "engine/ProgressMonitor.h"
#include "engine/page/Spaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Document;
class Page;

typedef KOB::Point<OriginalSpace> PointO;
// 0xAARRGGBB.
typedef uint32_t ARGB;

class TrivialDrawer {
public:
  // The receiver of the runs and outlines; the drawer never deletes it.
  class Sink {
  public:
    // Points: start-top, end-top, start-bottom, end-bottom, start-baseline, end-baseline.
    virtual void AddText(const std::wstring& text, const PointO& startTop, const PointO& endTop,
                         const PointO& startBottom, const PointO& endBottom, const PointO& startBase,
                         const PointO& endBase) = 0;
    virtual void AddVG(const std::vector<KOB::Segment<OriginalSpace>>& outline, ARGB color,
                       OriginalSpace::Unit lineWidth) = 0;

  protected:
    ~Sink() {}
  };

  // "WRT::wrongParam" for a null document, then a null sink, then both switches off.
  TrivialDrawer(Document* document, std::shared_ptr<Page> page, bool textEnabled, bool vgEnabled, Sink* sink);
  virtual ~TrivialDrawer();
  TrivialDrawer(const TrivialDrawer&) = delete;
  TrivialDrawer& operator=(const TrivialDrawer&) = delete;

  virtual void Draw(ProgressMonitor* monitor) = 0;

protected:
  Document* document;
  std::shared_ptr<Page> page;
  Sink* sink;
  bool textEnabled;
  bool vgEnabled;
};

} // namespace WRT
} // namespace Brevanteclor
