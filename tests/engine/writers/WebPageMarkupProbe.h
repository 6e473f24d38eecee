#pragma once
// A web page writer over given fonts whose markup stays in memory, for the
// tests of its writing members.
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/writers/html/PDF2HTML.h"

#include <memory>
#include <utility>

namespace Brevanteclor {
namespace WRT {

class WebPageMarkupProbe : public PDF2HTML {
public:
  WebPageMarkupProbe(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& options)
      : PDF2HTML(std::move(trackers), options) {}
  using PDF2HTML::Text;
};

} // namespace WRT
} // namespace Brevanteclor
