/*
 * Works in two directions on the keys that differ by annotation kind. The first half reads a typed
 * dictionary and builds JSON text from small fragments, each with a leading comma, so that absent
 * keys vanish without further checks. The second half takes a parsed operation, creates an
 * annotation on a page and then applies the keys present in the operation through the setters of
 * the matching annotation class. A key that does not suit the target's kind, or has the wrong
 * number of values where that is checked, ends in a thrown parameter error.
 */
#pragma once
// The kind keys of an annotation for `cosprobe annots`, as one JSON member
// "kind":{...}: interior colour, border effect, inner indent, line and line
// endings, leader lines, caption, vertices, callout, default appearance,
// justification, icon, open flag, pop-up parent and sound stream keys, as
// the typed dictionary holds them (absent keys are left out).
// Included by CosprobeAnnots.h after cosprobe.cpp's helpers.
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/Stream_Sound.h"
#include "pdf/adp/String.h"
#include "pdf/dal/annotations/FreeText.h"

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

// The comma goes before every value but the first; an empty vector gives "[]".
std::string AnnotKindNumbers(const std::vector<double>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i)
    out += (i ? "," : "") + PagesNumber(values[i]);
  return out + "]";
}

// The numeric value of the style is the index into the table, so the names must stay in the order
// of the enumeration: 4 gives "ClosedArrow", 5 gives "None". Values outside 0 to 9 print "?"
// instead of reading past the table.
std::string AnnotKindEnding(ADP::Dictionary_Annotation::LineEndingStyle style) {
  static const char* names[] = {"Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow",
                                "None",   "Butt",   "ROpenArrow", "RClosedArrow", "Slash"};
  const int32_t code = static_cast<int32_t>(style);
  return DocJsonText(code >= 0 && code <= 9 ? names[code] : "?");
}

// Like the two helpers below, it returns either a complete fragment with its leading comma or an
// empty string, so callers can join the results blindly. The array holds style, then intensity,
// the order in which AnnotKindSet takes "be".
std::string AnnotKindBE(const ADP::Memory::SwapablePtr<ADP::Dictionary_BorderEffect>& be) {
  if (be.IsEmpty())
    return "";
  return ",\"be\":[" + std::to_string(static_cast<int32_t>(be->S)) + "," + PagesNumber(be->I) + "]";
}

// The order left, top, right, bottom is the one AnnotKindSet expects for "rd", so printed values
// can be fed back.
std::string AnnotKindRD(const ADP::Memory::SwapablePtr<ADP::RectangleDiff>& rd) {
  if (rd.IsEmpty())
    return "";
  return ",\"rd\":" + AnnotKindNumbers({rd->left.GetDouble(), rd->top.GetDouble(), rd->right.GetDouble(),
                                       rd->bottom.GetDouble()});
}

std::string AnnotKindIC(const std::vector<double>& ic) { return ic.empty() ? "" : ",\"ic\":" + AnnotKindNumbers(ic); }

// Collects the fragments for the subtype in hand. Each one must start with a comma, because the
// last line cuts off exactly one leading character.
std::string AnnotKindKeys(const ADP::Dictionary_Annotation& a) {
  typedef ADP::Dictionary_Annotation A;
  std::string out;
  switch (a.Subtype) {
  case A::Subtype::Text:
    out += ",\"icon\":" + DocJsonText(a.text.Name) + ",\"open\":" + (a.text.Open ? "true" : "false");
    break;
  case A::Subtype::FreeText: {
    const A::FreeText& f = a.freeText;
    if (!f.DA.IsEmpty())
      out += ",\"da\":" + DocJsonText(f.DA->bytes);
    out += ",\"q\":" + std::to_string(static_cast<int32_t>(f.Q));
    if (!f.CL.empty())
      out += ",\"cl\":" + AnnotKindNumbers(f.CL);
    // A free text has a single ending, printed as an array of one; lines, polygons and polylines
    // print two.
    out += ",\"le\":[" + AnnotKindEnding(f.LE) + "]" + AnnotKindBE(f.BE) + AnnotKindRD(f.RD);
    break;
  }
  case A::Subtype::Line: {
    const A::Line& l = a.line;
    out += ",\"l\":" + AnnotKindNumbers({l.L[0], l.L[1], l.L[2], l.L[3]}) + ",\"le\":[" + AnnotKindEnding(l.LE[0]) +
           "," + AnnotKindEnding(l.LE[1]) + "]" + AnnotKindIC(l.IC);
    // Absent lengths are printed as null and not left out, so each of the three keeps its place in
    // the array.
    out += ",\"leader\":[" + (l.LL.IsEmpty() ? std::string("null") : PagesNumber(l.LL->GetDouble())) + "," +
           (l.LLE.IsEmpty() ? std::string("null") : PagesNumber(l.LLE->GetDouble())) + "," +
           (l.LLO.IsEmpty() ? std::string("null") : PagesNumber(l.LLO->GetDouble())) + "]";
    // An absent caption flag gives null, a present one true or false. With no flag, position 0 and
    // no offset the result is [null,0,[]].
    out += ",\"caption\":[" + (l.Cap.IsEmpty() ? std::string("null") : l.Cap->value ? "true" : "false") + "," +
           std::to_string(static_cast<int32_t>(l.CP)) + "," + AnnotKindNumbers(l.CO) + "]";
    break;
  }
  case A::Subtype::Square:
  case A::Subtype::Circle: {
    // Both subtypes share one structure type but live in separate members, so the subtype decides
    // which member is read. The polygon case below works the same way.
    const A::SquareCircle& s = a.Subtype == A::Subtype::Square ? a.square : a.circle;
    out += AnnotKindIC(s.IC) + AnnotKindBE(s.BE) + AnnotKindRD(s.RD);
    break;
  }
  case A::Subtype::Polygon:
  case A::Subtype::PolyLine: {
    const A::PolygonPolyLine& p = a.Subtype == A::Subtype::Polygon ? a.polygon : a.polyLine;
    out += ",\"vertices\":" + AnnotKindNumbers(p.Vertices) + ",\"le\":[" + AnnotKindEnding(p.LE[0]) + "," +
           AnnotKindEnding(p.LE[1]) + "]" + AnnotKindIC(p.IC) + AnnotKindBE(p.BE);
    break;
  }
  // An object number exists only for an indirect reference, so a parent that is missing or held
  // directly prints null.
  case A::Subtype::Popup:
    out += ",\"open\":" + std::string(a.popup.Open ? "true" : "false") + ",\"parent\":" +
           (a.popup.Parent.IsEmpty() || !a.popup.Parent.IsIndirect()
                ? std::string("null")
                : std::to_string(a.popup.Parent.GetObjID().number));
    break;
  case A::Subtype::Sound: {
    out += ",\"icon\":" + DocJsonText(a.sound.Name);
    const auto& s = a.sound.Sound;
    // Without a stream the whole "sound" member is left out; with one, its missing rate, channel
    // count or bit depth shows as null.
    if (!s.IsEmpty()) {
      out += ",\"sound\":{\"r\":" + (s->R.IsEmpty() ? std::string("null") : PagesNumber(s->R->GetDouble())) +
             ",\"c\":" + (s->C.IsEmpty() ? std::string("null") : std::to_string(s->C->value)) +
             ",\"b\":" + (s->B.IsEmpty() ? std::string("null") : std::to_string(s->B->value)) +
             ",\"e\":" + std::to_string(static_cast<int32_t>(s->Encoding)) +
             ",\"length\":" + std::to_string(s->GetData().size()) + "}";
    }
    break;
  }
  // Other subtypes add nothing and end up as an empty "kind":{}.
  default:
    break;
  }
  // substr(1) drops the first fragment's comma: ,"q":0 becomes "q":0. The empty case is split off
  // because substr(1) on an empty string throws. The result itself starts with a comma, so it has
  // to follow another member of the enclosing object.
  return ",\"kind\":{" + (out.empty() ? std::string() : out.substr(1)) + "}";
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/StickyNote.h"

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

// `cosprobe annotate` for the drawn kinds:
//   {"op":"add","kind":"square|circle|line|polygon|polyline|squiggly|strikeout|freetext|sound|popup",
//    "rect":[4] or "quads":[8k]}
//   {"op":"set",...,"ic":[..],"le":[start,end codes],"l":[4],"vertices":[2k],"be":[style,intensity],
//    "rd":[left,top,right,bottom],"cl":[4 or 6] (a free text made a callout),"icon":"..","open":0|1}
// AnnotKindAdd answers null for a kind it does not make.
template <class Op>
DAL::Annotation::Ptr AnnotKindAdd(DAL::Page& page, const std::string& kind, const Op& op, const std::wstring& label) {
  // A lambda, so that the rectangle is demanded only by the kinds that use it. Markup given by
  // quads, or an unknown kind, does not fail for want of a "rect".
  auto rect = [&] {
    const auto it = op.numbers.find("rect");
    if (it == op.numbers.end() || it->second.size() != 4)
      MUZ_THROW(ERR_WRONG_PARAM);
    return RectAltUS(it->second[0], it->second[1], it->second[2], it->second[3]);
  };
  if (kind == "squiggly" || kind == "strikeout") {
    // The flat list is read as x, y pairs, so 8 numbers give the 4 points of one quad. Without
    // "quads" an empty point list goes to the page, and no error is raised here.
    const auto it = op.numbers.find("quads");
    std::vector<KOB::Point<UserSpace>> points;
    if (it != op.numbers.end())
      for (size_t i = 0; i + 1 < it->second.size(); i += 2)
        points.emplace_back(it->second[i], it->second[i + 1]);
    return page.AddRootTextMarkup(kind == "squiggly" ? 10 : 11, points, label);
  }
  if (kind == "square")
    return page.AddRootSquare(rect(), label);
  if (kind == "circle")
    return page.AddRootCircle(rect(), label);
  if (kind == "line")
    return page.AddRootLine(rect(), label);
  if (kind == "polygon")
    return page.AddRootPolygon(rect(), label);
  if (kind == "polyline")
    return page.AddRootPolyLine(rect(), label);
  if (kind == "freetext")
    return page.AddRootFreeText(rect(), label);
  if (kind == "sound")
    return page.AddRootSound(rect(), label);
  if (kind == "popup")
    return page.AddRootPopup(rect(), label);
  return DAL::Annotation::Ptr();
}

// Applies the keys in the fixed order below, whatever their order in the operation. The checks are
// made key by key, so when one throws, the setters for earlier keys have already run.
template <class Op>
void AnnotKindSet(const DAL::Annotation::Ptr& target, const Op& op) {
  typedef DAL::Annotation::ColorRGB Rgb;
  typedef ADP::Dictionary_Annotation::LineEndingStyle LE;
  // Returns a pointer so that an absent key (null) can be told from one present with an empty
  // list. It points into the operation, which must outlive its use.
  const auto numbers = [&](const char* key) -> const std::vector<double>* {
    const auto it = op.numbers.find(key);
    return it == op.numbers.end() ? nullptr : &it->second;
  };
  // Pairs up x and y and ignores an odd value at the end: 1,2,3,4,5 gives (1,2) and (3,4).
  const auto points = [](const std::vector<double>& v) {
    std::vector<KOB::Point<UserSpace>> out;
    for (size_t i = 0; i + 1 < v.size(); i += 2)
      out.emplace_back(v[i], v[i + 1]);
    return out;
  };
  // A cast that does not fit yields null, so these pointers serve as the kind tests for all keys
  // below. With a null target they are all null, and any key handled here throws.
  const auto square = std::dynamic_pointer_cast<DAL::Square>(target);
  const auto circle = std::dynamic_pointer_cast<DAL::Circle>(target);
  const auto line = std::dynamic_pointer_cast<DAL::Line>(target);
  const auto polygon = std::dynamic_pointer_cast<DAL::Polygon>(target);
  const auto polyline = std::dynamic_pointer_cast<DAL::PolyLine>(target);
  const auto note = std::dynamic_pointer_cast<DAL::StickyNote>(target);
  const auto freeText = std::dynamic_pointer_cast<DAL::FreeText>(target);
  if (const auto* ic = numbers("ic")) {
    const Rgb colour(*ic);
    if (square)
      square->SetInteriorColor(colour);
    else if (circle)
      circle->SetInteriorColor(colour);
    else if (line)
      line->SetInteriorColor(colour);
    else if (polygon)
      polygon->SetInteriorColor(colour);
    else if (polyline)
      polyline->SetInteriorColor(colour);
    else
      MUZ_THROW(ERR_WRONG_PARAM);
  }
  // A line accepts "ic" but not "be". Free text is refused too, although AnnotKindKeys prints the
  // effect for it.
  if (const auto* be = numbers("be")) {
    if (be->size() != 2)
      MUZ_THROW(ERR_WRONG_PARAM);
    // The value arrives as a double and is cut towards zero, so 1.9 selects style 1.
    const int32_t style = static_cast<int32_t>((*be)[0]);
    if (square) {
      square->SetBorderEffectIntensity((*be)[1]);
      square->SetBorderEffect(static_cast<enum ADP::Dictionary_BorderEffect::S>(style));
    } else if (circle) {
      circle->SetBorderEffectIntensity((*be)[1]);
      circle->SetBorderEffect(static_cast<enum ADP::Dictionary_BorderEffect::S>(style));
    } else if (polygon) {
      polygon->SetBorderEffectIntensity((*be)[1]);
      polygon->SetBorderEffect(static_cast<enum ADP::Dictionary_BorderEffect::S>(style));
    } else if (polyline) {
      polyline->SetBorderEffectIntensity((*be)[1]);
      polyline->SetBorderEffect(static_cast<enum ADP::Dictionary_BorderEffect::S>(style));
    } else {
      MUZ_THROW(ERR_WRONG_PARAM);
    }
  }
  // Only squares and circles take an indent here; a free text's indent can be printed but not set.
  if (const auto* rd = numbers("rd")) {
    if (rd->size() != 4)
      MUZ_THROW(ERR_WRONG_PARAM);
    DAL::InnerIndent indent;
    indent.left = (*rd)[0];
    indent.top = (*rd)[1];
    indent.right = (*rd)[2];
    indent.bottom = (*rd)[3];
    if (square)
      square->SetInnerIndent(indent);
    else if (circle)
      circle->SetInnerIndent(indent);
    else
      MUZ_THROW(ERR_WRONG_PARAM);
  }
  if (const auto* cl = numbers("cl")) {
    // The target and the length are checked together before any element is read, since the
    // indexing below relies on 4 or 6 values.
    if (!freeText || (cl->size() != 4 && cl->size() != 6))
      MUZ_THROW(ERR_WRONG_PARAM);
    DAL::CalloutCoordinates callout;
    // Two numbers make a point, so 4 values give count 2 and 6 give count 3. The third point is
    // filled only in the latter case, as elements 4 and 5 do not exist otherwise.
    callout.count = static_cast<int>(cl->size() / 2);
    callout.x1 = (*cl)[0], callout.y1 = (*cl)[1], callout.x2 = (*cl)[2], callout.y2 = (*cl)[3];
    if (callout.count == 3)
      callout.x3 = (*cl)[4], callout.y3 = (*cl)[5];
    freeText->SetIntent("FreeTextCallout");
    freeText->SetCalloutCoordinates(callout);
  }
  if (const auto* l = numbers("l")) {
    if (!line || l->size() != 4)
      MUZ_THROW(ERR_WRONG_PARAM);
    // The first two numbers are the start point and the last two the end point.
    line->SetCoordinates(DAL::SegmentUS(KOB::Point<UserSpace>((*l)[0], (*l)[1]), KOB::Point<UserSpace>((*l)[2], (*l)[3])));
  }
  if (const auto* v = numbers("vertices")) {
    if (polygon)
      polygon->SetPoints(points(*v));
    else if (polyline)
      polyline->SetPoints(points(*v));
    else
      MUZ_THROW(ERR_WRONG_PARAM);
  }
  if (const auto* le = numbers("le")) {
    if (le->size() != 2)
      MUZ_THROW(ERR_WRONG_PARAM);
    // The codes are the ones AnnotKindEnding turns into names: [4,5] means a ClosedArrow at the
    // start and None at the end.
    const LE start = static_cast<LE>(static_cast<int32_t>((*le)[0])), end = static_cast<LE>(static_cast<int32_t>((*le)[1]));
    if (line)
      line->SetLineEnding(start, end);
    else if (polygon)
      polygon->SetLineEnding(start, end);
    else if (polyline)
      polyline->SetLineEnding(start, end);
    else
      MUZ_THROW(ERR_WRONG_PARAM);
  }
  // The icon comes from the text values, not the number lists. Only a sticky note accepts it; a
  // sound's icon is printed but refused here.
  if (op.text.count("icon")) {
    if (!note)
      MUZ_THROW(ERR_WRONG_PARAM);
    note->SetIcon(op.Text("icon"));
  }
  if (op.Has("open")) {
    if (!note)
      MUZ_THROW(ERR_WRONG_PARAM);
    // Any number other than 0 opens the note.
    note->SetIsOpen(op.Number("open") != 0);
  }
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
