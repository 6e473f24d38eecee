#pragma once
// wrtprobe props and wrtprobe record: property-tree files and the template
// records read from them, without starting the engine.
//
//   wrtprobe props IN.xml [--out OUT.xml]
//     One JSON line per node, depth first: {"depth","name","attrs":[[n,v]],
//     "value"}; --out writes the tree back.
//   wrtprobe record KIND IN.xml [--save OUT.xml [--all]]
//     KIND: ts, ts70cl, ts70server, vertline, g8section, g8props, g8options,
//     g9ts, g9props, g9vertline. One JSON line: a structure (older ones converted)
//     as {"name","lines":[[x,type,name,defval]],"mode","keyCol","shift",
//     "headerOffset","headerMode","footerOffset","footerMode"}; page-range
//     properties as key -> text; an 8.0 option set as the current option set it
//     becomes, key -> text (a sub-record as a nested object, every key
//     shown). --save writes the (converted) record, a
//     structure under the node "TS"; --all writes the defaults too.
//   A failure exits 1 with every error record on standard error, oldest
//   first: code, then the data, tab-separated.
#include "common/Errors.h"
#include "common/StringConversions.h"
#include "engine/options/G8Options.h"
#include "engine/options/Options.h"
#include "engine/properties/Property.h"
#include "engine/properties/PropertyFiles.h"
#include "engine/templates/G8PageRangePropsBase.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PageRangePropsBase.h"
#include "engine/templates/TableStructure.h"

#include <iostream>
#include <string>
#include <vector>

namespace WrtprobeSettings {

using namespace Brevanteclor;

inline std::string U8(const std::wstring& text) {
  std::string out;
  KOB::WStrToU8Sys(text, out);
  return out;
}

inline std::wstring Wide(const std::string& text) {
  std::wstring out;
  KOB::U8SysToWStr(text, out);
  return out;
}

inline std::string Json(const std::wstring& text) {
  std::string out = "\"";
  for (unsigned char c : U8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The shortest text that reads back equal; JSON has no infinities or NaN, so
// those are written as strings.
inline std::string Num(double v) {
  const std::string text = U8(WRT::PropToStr(v));
  return std::isfinite(v) ? text : "\"" + text + "\"";
}

inline void PrintNode(const WRT::Property& node, int depth) {
  std::string line = "{\"depth\":" + std::to_string(depth) + ",\"name\":" + Json(node.name) + ",\"attrs\":[";
  for (size_t i = 0; i < node.attrs.size(); ++i)
    line += (i ? ",[" : "[") + Json(node.attrs[i].first) + "," + Json(node.attrs[i].second) + "]";
  line += "],\"value\":" + Json(node.value) + "}\n";
  std::cout << line;
  for (const WRT::Property& sub : node.subs)
    PrintNode(sub, depth + 1);
}

inline void CopyTree(const WRT::Property& from, WRT::ExProperty& to) {
  for (const WRT::Property& sub : from.subs) {
    if (sub.subs.empty() && !sub.value.empty()) {
      to.AddSub(sub.name, true, false, sub.value, sub.attrs);
    } else {
      WRT::ExProperty& child = to.AddSub(sub.name, true, false, sub.attrs);
      CopyTree(sub, child);
    }
  }
}

inline int Props(const std::vector<std::string>& args) {
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--out"))
    return 2;
  WRT::Property root;
  WRT::FileToPropSAX(Wide(args[0]), root);
  PrintNode(root, 0);
  if (args.size() == 3) {
    // A root with both text and children keeps the children (a written node
    // holds one or the other).
    WRT::ExProperty out(root.name, true, false, root.subs.empty() ? root.value : std::wstring(), root.attrs);
    CopyTree(root, out);
    WRT::PropToFileSAX(out, Wide(args[2]));
  }
  return 0;
}

inline std::string LineJson(const WRT::VertLine& l) {
  return "[" + Num(l.GetX1()) + "," + Json(WRT::PropToStr(l.GetType())) + "," + Json(l.GetName()) + "," +
         Json(l.GetDefVal()) + "]";
}

inline std::string StructureJson(const WRT::TableStructure& ts) {
  std::string out = "{\"name\":" + Json(ts.GetName()) + ",\"lines\":[";
  for (size_t i = 0; i < ts.GetCols().size(); ++i)
    out += (i ? "," : "") + LineJson(ts.GetCols()[i]);
  const WRT::HLsCalcParams& h = ts.GetHLsCalcParams();
  out += "],\"mode\":" + Json(WRT::PropToStr(h.GetMode())) + ",\"keyCol\":" + std::to_string(h.GetKeyColNo()) +
         ",\"shift\":" + Num(h.GetShift()) + ",\"headerOffset\":" + Num(ts.GetHeaderOffset()) +
         ",\"headerMode\":" + Json(WRT::PropToStr(ts.GetHeaderMode())) +
         ",\"footerOffset\":" + Num(ts.GetFooterOffset()) +
         ",\"footerMode\":" + Json(WRT::PropToStr(ts.GetFooterMode())) + "}";
  return out;
}

// Key -> text of a saved record: the children of its node.
inline std::string KeysJson(const WRT::ExProperty& node) {
  std::string out = "{";
  bool first = true;
  for (const WRT::ExProperty& sub : node.subs) {
    out += (first ? "" : ",") + Json(sub.name) + ":" + Json(sub.value);
    first = false;
  }
  return out + "}";
}

// The same with sub-records as nested objects.
inline std::string NestedKeysJson(const WRT::ExProperty& node) {
  std::string out = "{";
  bool first = true;
  for (const WRT::ExProperty& sub : node.subs) {
    out += (first ? "" : ",") + Json(sub.name) + ":" + (sub.subs.empty() ? Json(sub.value) : NestedKeysJson(sub));
    first = false;
  }
  return out + "}";
}

inline int Record(const std::vector<std::string>& args) {
  if (args.size() < 2)
    return 2;
  const std::string kind = args[0];
  std::string savePath;
  bool all = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--save" && i + 1 < args.size())
      savePath = args[++i];
    else if (args[i] == "--all")
      all = true;
    else
      return 2;
  }
  if (all && savePath.empty())
    return 2;
  WRT::Property root;
  WRT::FileToPropSAX(Wide(args[1]), root);
  WRT::TableStructure ts;
  bool isStructure = true;
  std::unique_ptr<WRT::ExProperty> saved;
  if (kind == "ts") {
    ts.Load(root);
  } else if (kind == "ts70cl") {
    ts.Load_7_0_CL(root);
  } else if (kind == "ts70server") {
    ts.Load_7_0_Server(root);
  } else if (kind == "g8section") {
    WRT::G8::Section section;
    section.Load(root);
    ts = section;
  } else if (kind == "g9ts") {
    WRT::G9::TableStructure old;
    old.Load(root);
    ts = old;
  } else if (kind == "vertline" || kind == "g9vertline") {
    WRT::VertLine line;
    if (kind == "vertline") {
      line.Load(root);
    } else {
      WRT::G9::VertLine old;
      old.Load(root);
      line = old;
    }
    std::cout << "{\"lines\":[" << LineJson(line) << "]}\n";
    saved.reset(new WRT::ExProperty(L"Col", true, false, WRT::Attrs()));
    line.Save(*saved, all);
    isStructure = false;
  } else if (kind == "g8options") {
    WRT::G8::Options old;
    old.Load(root);
    WRT::Options options;
    options = old;
    WRT::ExProperty keys(L"Options", true, false, WRT::Attrs());
    options.Save(keys, true);
    std::cout << NestedKeysJson(keys) << "\n";
    saved.reset(new WRT::ExProperty(L"Options", true, false, WRT::Attrs()));
    options.Save(*saved, all);
    isStructure = false;
  } else if (kind == "g8props" || kind == "g9props") {
    WRT::PageRangePropsBase props;
    if (kind == "g8props") {
      WRT::G8::PageRangePropsBase old(false);
      old.Load(root);
      props = old;
    } else {
      WRT::G9::PageRangePropsBase old;
      old.Load(root);
      props = old;
    }
    WRT::ExProperty keys(L"PageRangeProps", true, false, WRT::Attrs());
    props.Save(keys, true);
    std::cout << KeysJson(keys) << "\n";
    saved.reset(new WRT::ExProperty(L"PageRangeProps", true, false, WRT::Attrs()));
    props.Save(*saved, all);
    isStructure = false;
  } else {
    return 2;
  }
  if (isStructure) {
    std::cout << StructureJson(ts) << "\n";
    saved.reset(new WRT::ExProperty(L"TS", true, false, WRT::Attrs()));
    ts.Save(*saved, all);
  }
  if (!savePath.empty())
    WRT::PropToFileSAX(*saved, Wide(savePath));
  return 0;
}

// Every record, oldest first: code, then the data, tab-separated.
inline void PrintErrors(const KOB::Errors& errors) {
  for (const KOB::Error& e : errors) {
    std::string line = e.GetCode();
    int last = 3;
    while (last >= 0 && e.GetData(last).empty())
      --last;
    for (int i = 0; i <= last; ++i)
      line += "\t" + U8(e.GetData(i));
    std::cerr << line << "\n";
  }
}

} // namespace WrtprobeSettings
