#pragma once
// What the settings-file fuzz target does with one input: read it as a
// property-tree XML file, then hand the tree to every loader of the template
// records and write back what loaded. Shared with the engine's tests. A
// KOB::Errors ending is a clean refusal; anything else is a bug.
#include "common/Errors.h"
#include "engine/options/G8Options.h"
#include "engine/options/Options.h"
#include "engine/properties/Property.h"
#include "engine/properties/PropertyFiles.h"
#include "engine/templates/G8PageRangePropsBase.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PageRangePropsBase.h"
#include "engine/templates/Spreadsheet.h"
#include "engine/templates/TableStructure.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace FuzzSettingsBodies {

// Returns how many loaders accepted the tree.
inline size_t ReadSettings(const uint8_t* data, size_t size) {
  using namespace WRT;
  Property root;
  try {
    XMLTextToProp(std::string(reinterpret_cast<const char*>(data), size), root);
  } catch (const KOB::Errors&) {
    return 0;
  }
  // Whatever loads is saved and must load back equal.
  auto saved = [](const TableStructure& ts) {
    std::string xml;
    ExProperty node(L"TS", true, false, Attrs());
    ts.Save(node, false);
    PropToXMLText(node, xml);
    Property again;
    XMLTextToProp(xml, again);
    TableStructure back;
    back.Load(again);
    if (!(back == ts))
      __builtin_trap();
  };
  const std::vector<std::function<void()>> loaders = {
      [&] {
        TableStructure ts;
        ts.Load(root);
        saved(ts);
      },
      [&] {
        TableStructure ts;
        ts.Load_7_0_CL(root);
      },
      [&] {
        TableStructure ts;
        ts.Load_7_0_Server(root);
      },
      [&] {
        VertLine line;
        line.Load(root);
      },
      [&] {
        G8::Section section;
        section.Load(root);
        TableStructure ts(section);
      },
      [&] {
        G8::PageRangePropsBase props(false);
        props.Load(root);
        PageRangePropsBase current(props);
      },
      [&] {
        G9::TableStructure old;
        old.Load(root);
        TableStructure ts(old);
        saved(ts);
      },
      [&] {
        G9::PageRangePropsBase old;
        old.Load(root);
        PageRangePropsBase current(old);
      },
      [&] {
        G9::VertLine old;
        old.Load(root);
        VertLine line(old);
      },
      // The 8.0 option set and the current set it becomes.
      [&] {
        G8::Options old;
        old.Load(root);
        Options current;
        current = old;
      },
      // Templates with their matchers: what loads saves to text that, once
      // its numbers are in their stored form, loads and saves unchanged.
      [&] {
        auto text = [](const Spreadsheet& t) {
          ExProperty node(L"Template", true, false, Attrs());
          t.Save(node, t.IsFinalized(), false, nullptr);
          std::string xml;
          PropToXMLText(node, xml);
          return xml;
        };
        auto reload = [&](const std::string& xml) {
          Property tree;
          XMLTextToProp(xml, tree);
          Spreadsheet t;
          t.Load(tree, nullptr);
          return text(t);
        };
        Spreadsheet ss;
        ss.Load(root, nullptr);
        const std::string second = reload(text(ss));
        if (reload(second) != second)
          __builtin_trap();
      },
      [&] {
        Spreadsheet ss;
        ss.Load_8_0(root, nullptr);
      },
      [&] {
        ML::TableMatcher matcher;
        matcher.Load(root, nullptr);
      },
  };
  size_t accepted = 0;
  for (const auto& load : loaders) {
    try {
      load();
      ++accepted;
    } catch (const KOB::Errors&) {
    }
  }
  return accepted;
}

} // namespace FuzzSettingsBodies
} // namespace Brevanteclor
