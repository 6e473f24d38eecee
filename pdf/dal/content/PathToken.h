#pragma once
// Base of the tokens painted with a pen and a brush (paths and text): the
// line state and the colours in effect where the token is
// painted, read from the operators before it (nested q ... Q skipped, gs
// read through its ExtGState), and changed for this token alone: a setter
// rewrites the operator that sets the value when nothing between it and the
// token draws with it, else inserts one before the token; when later
// content still draws with the old value, a copy of it follows the token.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_j.h"
#include "pdf/dal/LineDashPattern.h"
#include "pdf/dal/TokenColors.h"
#include "pdf/dal/content/Token.h"

#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

enum LineCapStyle : int32_t { ButtCap = 0, RoundCap = 1, ProjectingSquareCap = 2 };
enum LineJoinStyle : int32_t { MiterJoin = 0, RoundJoin = 1, BevelJoin = 2 };
class PathToken : public Token {
public:
  typedef std::shared_ptr<PathToken> Ptr;

  // The value in effect and (it) the operator that gives it (w, J, j, M, d
  // or a gs), or the content's end for the default. A gs naming nothing:
  // "MUZ::ERR_PDF_STREAM_CORRUPTED".
  double GetLineWidth(OpIt& it) const;
  ADP::Content::Operator_J::LineCapStyle GetLineCap(OpIt& it) const;
  ADP::Content::Operator_j::LineJoinStyle GetLineJoin(OpIt& it) const;
  double GetMiterLimit(OpIt& it) const;
  std::pair<std::vector<double>, double> GetLineDashPattern(OpIt& it) const;
  double GetLineWidth() const;
  LineCapStyle GetLineCap() const;
  LineJoinStyle GetLineJoin() const;
  double GetMiterLimit() const;
  DAL::LineDashPattern GetLineDashPattern() const;
  // The undercolour-removal and black-generation functions in effect (the
  // UCR2 or UCR, BG2 or BG entry of the nearest gs before the token at its
  // q ... Q level that has one); empty for none, or for the name Default.
  // it: that gs, or the content's end. Another name:
  // "MUZ::ERR_PDF_SYNTAX" (data: the name).
  ADP::FunctionPtr GetUCR(OpIt& it) const;
  ADP::FunctionPtr GetBG(OpIt& it) const;

  // Widths and limits below 0 or not finite: "MUZ::ERR_OUT_OF_RANGE";
  // caps and joins outside 0 to 2 (data: the value), dashes of 0 or less:
  // "MUZ::ERR_WRONG_PARAM". The value in effect writes nothing.
  void SetLineWidth(double width);
  void SetLineCap(LineCapStyle cap);
  void SetLineJoin(LineJoinStyle join);
  void SetMiterLimit(double limit);
  void SetLineDashPattern(const DAL::LineDashPattern& pattern);

  // The colour in effect: its space (device spaces as the resources'
  // defaults replace them), the operators that set space and colour (the
  // content's end for none), and the values. A Pattern space:
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE".
  ADP::ColorSpacePtr GetStrokeColor(OpIt& csOp, OpIt& colorOp, std::vector<double>& values) const;
  ADP::ColorSpacePtr GetFillColor(OpIt& csOp, OpIt& colorOp, std::vector<double>& values) const;
  // The colour in effect in an output colour space.
  virtual std::vector<double> GetStrokeColor(DAL::ColorSpace space) const;
  virtual std::vector<double> GetFillColor(DAL::ColorSpace space) const;
  // Paints the token with values of space (as many as it has components,
  // each 0 to 1, else "MUZ::ERR_WRONG_PARAM"): the device operator where
  // the device spaces stand for space, else the space as a colour-space
  // resource and an SC (sc). The colour in effect writes nothing.
  virtual void SetStrokeColor(DAL::ColorSpace space, const std::vector<double>& values);
  virtual void SetFillColor(DAL::ColorSpace space, const std::vector<double>& values);

  // Default placement, black stroke and fill (in the RGB space the device
  // spaces stand for), default line state.
  void ResetPropertiesToDefaults() override;

  virtual bool GetStrokeMode() const = 0;
  virtual void SetStrokeMode(bool stroke) = 0;
  virtual FillMode GetFillMode() const = 0;
  virtual void SetFillMode(FillMode mode) = 0;
  virtual FillMode GetClipMode() const = 0;
  virtual void SetClipMode(FillMode mode) = 0;

protected:
  PathToken(Type type, Core::Ptr core, Content::Ptr content, const OpIt& it) : Token(type, core, content, it) {}

private:
  // The operator giving p in effect before the token (end: none).
  OpIt Setter(GSParameter p) const;
  // Writes setter for parameter p (old: the operator giving the old value,
  // restore: what sets it again after the token).
  void Write(GSParameter p, const OpIt& old, ADP::Content::Operator* setter, ADP::Content::Operator* restore);
  ADP::ColorSpacePtr GetColor(bool stroke, OpIt& csOp, OpIt& colorOp, std::vector<double>& values) const;
  std::vector<double> GetColor(bool stroke, DAL::ColorSpace space) const;
  void SetColor(bool stroke, DAL::ColorSpace space, const std::vector<double>& values);
  ADP::FunctionPtr GetTransferFunction(bool ucr, OpIt& it) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
