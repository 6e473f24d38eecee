#include "engine/writers/document/PPTXDocumentWriter.h"
#include "engine/writers/document/RTFDocumentWriter.h"

#include "engine/writers/archive/ArchiveZip.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace PPTXDocumentWriterDetail {

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kNs[] = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                   "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char kRelsHead[] = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
const char kType[] = "application/vnd.openxmlformats-officedocument.presentationml.";

constexpr double kEMUPerPoint = 12700;

long long EMU(double points) {
  const double v = std::isfinite(points) ? points * kEMUPerPoint : 0;
  return static_cast<long long>(std::llround(std::min(51206400.0 * 4, std::max(0.0, v))));
}

std::string Rel(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRel + type + "\" Target=\"" + target + "\"/>";
}

// The slide tree's group head: every slide and the master start with it.
const char kTreeHead[] = "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/>"
                         "</p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
                         "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";

// A theme of our own: plain colours, Liberation fonts, the three styles of
// each kind that the format asks for.
std::string Theme() {
  std::string fills = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  std::string lines;
  for (int w : {9525, 12700, 19050})
    lines += "<a:ln w=\"" + std::to_string(w) + "\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
  std::string colors;
  const char* const names[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                               "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
  const char* const values[] = {"000000", "FFFFFF", "1F497D", "EEECE1", "4F81BD", "C0504D",
                                "9BBB59", "8064A2", "4BACC6", "F79646", "0000FF", "800080"};
  for (int i = 0; i < 12; ++i)
    colors += std::string("<a:") + names[i] + "><a:srgbClr val=\"" + values[i] + "\"/></a:" + names[i] + ">";
  return std::string(kHead) +
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Plain\"><a:themeElements>"
         "<a:clrScheme name=\"Plain\">" +
         colors +
         "</a:clrScheme><a:fontScheme name=\"Plain\"><a:majorFont><a:latin typeface=\"Liberation Sans\"/>"
         "<a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"Liberation "
         "Serif\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme><a:fmtScheme "
         "name=\"Plain\"><a:fillStyleLst>" +
         fills + fills + fills + "</a:fillStyleLst><a:lnStyleLst>" + lines +
         "</a:lnStyleLst><a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle>"
         "<a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>"
         "<a:bgFillStyleLst>" +
         fills + fills + fills + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

} // namespace PPTXDocumentWriterDetail

PPTXDocumentWriter::PPTXDocumentWriter(DocumentFonts& fonts, const std::wstring& path) : m_fonts(fonts), m_path(path) {}

long long PPTXDocumentWriter::SlideEMU(double points) {
  return std::min(51206400LL, std::max(914400LL, PPTXDocumentWriterDetail::EMU(points)));
}

void PPTXDocumentWriter::WriteShape(std::ostream& xml, const DocShape& shape, int& id) const {
  namespace D = PPTXDocumentWriterDetail;
  if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
    return;
  // Vertices stay on the slide, as its text boxes do.
  auto at = [this](double v, long long side) { return std::min(D::EMU(v), side); };
  long long left = at(shape.points[0].first, m_width), right = left;
  long long top = at(shape.points[0].second, m_height), bottom = top;
  for (const auto& p : shape.points) {
    left = std::min(left, at(p.first, m_width));
    right = std::max(right, at(p.first, m_width));
    top = std::min(top, at(p.second, m_height));
    bottom = std::max(bottom, at(p.second, m_height));
  }
  if (shape.filled && (right == left || bottom == top))
    return;
  // A line along one axis still gets a box of one unit across.
  const long long cx = std::max(1LL, right - left), cy = std::max(1LL, bottom - top);
  const std::string colour = MarkupText::HexColor(shape.color);
  xml << "<p:sp><p:nvSpPr><p:cNvPr id=\"" << id << "\" name=\"Shape " << id
      << "\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" << left << "\" y=\"" << top
      << "\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
      << "\"/></a:xfrm><a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" "
      << "b=\"b\"/><a:pathLst><a:path w=\"" << cx << "\" h=\"" << cy << "\">";
  ++id;
  for (size_t i = 0; i < shape.points.size(); ++i) {
    const char* step = i == 0 ? "moveTo" : "lnTo";
    xml << "<a:" << step << "><a:pt x=\"" << at(shape.points[i].first, m_width) - left << "\" y=\""
        << at(shape.points[i].second, m_height) - top << "\"/></a:" << step << ">";
  }
  if (shape.filled)
    xml << "<a:close/></a:path></a:pathLst></a:custGeom><a:solidFill><a:srgbClr val=\"" << colour
        << "\"/></a:solidFill><a:ln><a:noFill/></a:ln>";
  else
    xml << "</a:path></a:pathLst></a:custGeom><a:noFill/><a:ln w=\""
        << std::llround(std::max(0.25, shape.width) * D::kEMUPerPoint) << "\"><a:solidFill><a:srgbClr val=\""
        << colour << "\"/></a:solidFill></a:ln>";
  xml << "</p:spPr></p:sp>";
}

void PPTXDocumentWriter::WritePPTXRuns(std::ostream& xml, const DocLine& line, Slide& slide,
                                       const std::vector<int>* stops) {
  for (size_t i = 0; i < line.runs.size(); ++i) {
    const DocRun& run = line.runs[i];
    // A word apart, or an indented row, starts at its stop; a word apart
    // without one keeps a blank.
    const bool stop = stops && i < stops->size() && (*stops)[i] > 0;
    const char* before = (run.tabAt >= 0 && i > 0) || (i == 0 && line.indented) ? (stop ? "\t" : i > 0 ? " " : "")
                                                                                : "";
    const size_t f = m_fonts.Use(run.font);
    const DocumentFonts::Entry& e = m_fonts.GetEntries()[f];
    // Condensed text is set smaller, and closer by what the smaller size
    // still leaves too wide.
    const double factor = std::isfinite(line.sizeFactor) && line.sizeFactor > 0 ? std::min(1.0, line.sizeFactor) : 1;
    // Bold text is set a tenth of a point larger.
    const double size = e.size * factor + (e.bold ? 0.1 : 0);
    const long sz = std::min(400000L, std::max(100L, std::lround(size * 100)));
    xml << "<a:r><a:rPr lang=\"en-CA\" sz=\"" << sz << "\"";
    const double stretch = line.condensed * 100;
    if (factor < 1 && stretch < 100) {
      const double d = 100 * factor - stretch;
      xml << " spc=\"" << (d > 8 ? -30 : d > 4 ? -20 : -10) << "\"";
    }
    if (e.bold)
      xml << " b=\"1\"";
    if (e.italic)
      xml << " i=\"1\"";
    if (e.underline || !run.link.empty())
      xml << " u=\"sng\"";
    if (e.strikeOut)
      xml << " strike=\"sngStrike\"";
    const std::string family = MarkupText::XML(e.family);
    xml << " dirty=\"0\"><a:solidFill><a:srgbClr val=\"" << MarkupText::HexColor(e.color)
        << "\"/></a:solidFill><a:latin typeface=\"" << family << "\"/><a:cs typeface=\"" << family << "\"/>";
    if (!run.link.empty()) {
      auto at = std::find(slide.links.begin(), slide.links.end(), run.link);
      if (at == slide.links.end())
        at = slide.links.insert(slide.links.end(), run.link);
      xml << "<a:hlinkClick r:id=\"rId" << (at - slide.links.begin()) + 2 << "\"/>";
    }
    xml << "</a:rPr><a:t>" << before << MarkupText::XML(run.text) << "</a:t></a:r>";
  }
}

void PPTXDocumentWriter::WritePage(const DocPage& page) {
  namespace D = PPTXDocumentWriterDetail;
  if (m_slides.empty()) {
    m_width = SlideEMU(page.width);
    m_height = SlideEMU(page.height);
  }
  Slide slide;
  std::ostringstream SlideStream;
  SlideStream.imbue(std::locale::classic());
  SlideStream << D::kHead << "<p:sld " << D::kNs << ">" << D::kTreeHead;
  int PPTXShapeId = 2;
  // Pictures and shapes in the page's drawing order, under the text boxes.
  for (const auto& item : StackOrder(page.pictures, page.Shapes)) {
    if (!item.first) {
      WriteShape(SlideStream, page.Shapes[item.second], PPTXShapeId);
      continue;
    }
    const DocPicture& picture = page.pictures[item.second];
    const long long x = std::min(D::EMU(picture.left), m_width - 1), y = std::min(D::EMU(picture.top), m_height - 1);
    const long long cx = std::max(1LL, std::min(D::EMU(picture.right - picture.left), m_width - x));
    const long long cy = std::max(1LL, std::min(D::EMU(picture.bottom - picture.top), m_height - y));
    m_pictures.push_back(picture.png);
    slide.pictures.push_back(m_pictures.size());
    SlideStream << "<p:pic><p:nvPicPr><p:cNvPr id=\"" << PPTXShapeId << "\" name=\"Picture " << PPTXShapeId
                << "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill>"
                << "<a:blip r:embed=\"rIdPicture" << slide.pictures.size() << "\"/><a:stretch><a:fillRect/></a:stretch>"
                << "</p:blipFill><p:spPr><a:xfrm><a:off x=\"" << x << "\" y=\"" << y << "\"/><a:ext cx=\"" << cx
                << "\" cy=\"" << cy
                << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
    ++PPTXShapeId;
  }
  // Each paragraph is one text box holding one paragraph whose rows are
  // separated by line breaks at the source's pitch, so the slide keeps them
  // together when edited; a line on its own is a box of its own.
  for (size_t first = 0; first < page.lines.size();) {
    const size_t end = ParagraphBlockEnd(page.lines, first);
    double left = 0, right = 0;
    ParagraphBlockEdges(page, first, end, left, right);
    const DocLine& top = page.lines[first];
    const DocLine& bottom = page.lines[end - 1];
    // Boxes stay on the slide.
    const long long x = std::min(D::EMU(left), m_width - 1), y = std::min(D::EMU(top.top), m_height - 1);
    const long long cx = std::max(1LL, std::min(D::EMU(right - left), m_width - x));
    const long long cy = std::max(1LL, std::min(D::EMU(bottom.RowBaseline - top.top), m_height - y));
    SlideStream
        << "<p:sp><p:nvSpPr><p:cNvPr id=\"" << PPTXShapeId << "\" name=\"Text " << PPTXShapeId
        << "\"/><p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" << x << "\" y=\"" << y
        << "\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
        << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></p:spPr><p:txBody>"
        << "<a:bodyPr wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\"><a:noAutofit/></a:bodyPr><a:lstStyle/>"
        << "<a:p>";
    ++PPTXShapeId;
    // A paragraph's box (not a line on its own) is spaced at its pitch and
    // ends in an empty paragraph, so that text typed after it keeps its size.
    const bool paragraph = top.paragraph >= 0 && top.table < 0 && !top.runs.empty();
    // DrawingML spaces lines in hundredths of a point.
    const long pitch = std::lround(ParagraphBlockPitch(page.lines, first, end) * 100);
    // Words apart and indented rows stand at stops from the box's left
    // (twips, as the word processors count them).
    const int origin = RTFDocumentWriter::Twips(left);
    const std::vector<int> tabs = ParagraphTabStops(page, first, origin, 0);
    if (paragraph || !tabs.empty()) {
      // A first line set in from the paragraph's left edge is its indent.
      SlideStream << "<a:pPr";
      if (D::EMU(top.left - left) > 0)
        SlideStream << " indent=\"" << D::EMU(top.left - left) << "\"";
      SlideStream << ">";
      if (paragraph)
        SlideStream << "<a:lnSpc><a:spcPts val=\"" << pitch << "\"/></a:lnSpc>";
      if (!tabs.empty()) {
        SlideStream << "<a:tabLst>";
        for (int stop : tabs)
          SlideStream << "<a:tab pos=\"" << std::llround(stop * D::kEMUPerPoint / 20) << "\" algn=\"l\"/>";
        SlideStream << "</a:tabLst>";
      }
      SlideStream << "</a:pPr>";
    }
    for (size_t i = first; i < end; ++i) {
      if (i > first)
        SlideStream << "<a:br/>";
      const std::vector<int> stops = FlowTabStops(page, page.lines[i], origin, 0);
      WritePPTXRuns(SlideStream, page.lines[i], slide, &stops);
    }
    SlideStream << "</a:p>";
    if (paragraph) {
      const DocumentFonts::Entry& e = m_fonts.GetEntries()[m_fonts.Use(bottom.runs.back().font)];
      SlideStream << "<a:p><a:pPr><a:lnSpc><a:spcPts val=\"" << pitch
                  << "\"/></a:lnSpc></a:pPr><a:endParaRPr lang=\"en-CA\" sz=\""
                  << std::min(400000L, std::max(100L, std::lround(e.size * 100)))
                  << "\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:endParaRPr></a:p>";
    }
    SlideStream << "</p:txBody></p:sp>";
    first = end;
  }
  SlideStream << "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>\n";
  slide.xml = SlideStream.str();
  m_slides.push_back(std::move(slide));
}

void PPTXDocumentWriter::WritePPTXContentTypes(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  std::string types = std::string(D::kHead) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/"
                      "vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                      "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" +
                      D::kType +
                      "presentation.main+xml\"/><Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" "
                      "ContentType=\"" +
                      D::kType +
                      "slideMaster+xml\"/><Override "
                      "PartName=\"/ppt/slideLayouts/slideLayout1.xml\" ContentType=\"" +
                      D::kType +
                      "slideLayout+xml\"/><Override PartName=\"/ppt/theme/theme1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.theme+xml\"/><Override PartName=\"/docProps/core.xml\" "
                      "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/><Override "
                      "PartName=\"/docProps/app.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.extended-properties+xml\"/>";
  for (size_t i = 1; i <= m_slides.size(); ++i)
    types += "<Override PartName=\"/ppt/slides/slide" + std::to_string(i) + ".xml\" ContentType=\"" + D::kType +
             "slide+xml\"/>";
  Zip.OpenFile("[Content_Types].xml");
  Zip.WriteToFile(types + "</Types>");
}

void PPTXDocumentWriter::WritePPTXPackageRels(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  Zip.OpenFile("_rels/.rels");
  Zip.WriteToFile(std::string(D::kHead) + D::kRelsHead + D::Rel("rId1", "officeDocument", "ppt/presentation.xml") +
                  "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/"
                  "metadata/core-properties\" Target=\"docProps/core.xml\"/>" +
                  D::Rel("rId3", "extended-properties", "docProps/app.xml") + "</Relationships>");
}

void PPTXDocumentWriter::WritePPTXCoreXml(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  Zip.OpenFile("docProps/core.xml");
  Zip.WriteToFile(std::string(D::kHead) +
                  "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                  "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                  "<dc:creator>Tovi PDF Reader</dc:creator></cp:coreProperties>");
}

void PPTXDocumentWriter::WritePPTXAppXml(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  Zip.OpenFile("docProps/app.xml");
  Zip.WriteToFile(std::string(D::kHead) +
                  "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                  "<Application>Tovi PDF Reader</Application><Slides>" +
                  std::to_string(m_slides.size()) + "</Slides></Properties>");
}

void PPTXDocumentWriter::WritePPTXPresentationXml(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  std::string presentation = std::string(D::kHead) + "<p:presentation " + D::kNs +
                             "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"
                             "<p:sldIdLst>";
  for (size_t i = 1; i <= m_slides.size(); ++i)
    presentation += "<p:sldId id=\"" + std::to_string(255 + i) + "\" r:id=\"rId" + std::to_string(i + 2) + "\"/>";
  presentation += "</p:sldIdLst><p:sldSz cx=\"" + std::to_string(m_width) + "\" cy=\"" + std::to_string(m_height) +
                  "\"/><p:notesSz cx=\"" + std::to_string(m_height) + "\" cy=\"" + std::to_string(m_width) +
                  "\"/></p:presentation>";
  Zip.OpenFile("ppt/presentation.xml");
  Zip.WriteToFile(presentation);
}

void PPTXDocumentWriter::WritePPTXPresentationRels(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  std::string presentationRels =
      std::string(D::kHead) + D::kRelsHead + D::Rel("rId1", "slideMaster", "slideMasters/slideMaster1.xml");
  for (size_t i = 1; i <= m_slides.size(); ++i)
    presentationRels += D::Rel("rId" + std::to_string(i + 2), "slide", "slides/slide" + std::to_string(i) + ".xml");
  presentationRels += D::Rel("rId2", "theme", "theme/theme1.xml") + "</Relationships>";
  Zip.OpenFile("ppt/_rels/presentation.xml.rels");
  Zip.WriteToFile(presentationRels);
}

void PPTXDocumentWriter::WritePPTXSlideRels(ArchiveZip& Zip, size_t i) const {
  namespace D = PPTXDocumentWriterDetail;
  const Slide& slide = m_slides[i];
  std::string rels =
      std::string(D::kHead) + D::kRelsHead + D::Rel("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml");
  for (size_t k = 0; k < slide.links.size(); ++k) {
    const std::string& url = slide.links[k];
    rels += "<Relationship Id=\"rId" + std::to_string(k + 2) + "\" Type=\"" + D::kRel + "hyperlink\" Target=\"" +
            MarkupText::XML(std::wstring(url.begin(), url.end())) + "\" TargetMode=\"External\"/>";
  }
  for (size_t k = 0; k < slide.pictures.size(); ++k)
    rels += "<Relationship Id=\"rIdPicture" + std::to_string(k + 1) + "\" Type=\"" + D::kRel +
            "image\" Target=\"../media/image" + std::to_string(slide.pictures[k]) + ".png\"/>";
  Zip.OpenFile("ppt/slides/_rels/slide" + std::to_string(i + 1) + ".xml.rels");
  Zip.WriteToFile(rels + "</Relationships>");
}

void PPTXDocumentWriter::Finish() {
  namespace D = PPTXDocumentWriterDetail;
  const size_t n = m_slides.size();
  ArchiveZip Zip;
  Zip.Open(m_path);
  WritePPTXContentTypes(Zip);
  WritePPTXPackageRels(Zip);
  WritePPTXCoreXml(Zip);
  WritePPTXAppXml(Zip);
  WritePPTXPresentationXml(Zip);
  WritePPTXPresentationRels(Zip);
  Zip.OpenFile("ppt/theme/theme1.xml");
  Zip.WriteToFile(D::Theme());
  Zip.OpenFile("ppt/slideMasters/slideMaster1.xml");
  Zip.WriteToFile(std::string(D::kHead) + "<p:sldMaster " + D::kNs + ">" + D::kTreeHead +
                  "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
                  "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" "
                  "accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst><p:sldLayoutId "
                  "id=\"2147483649\" r:id=\"rId1\"/></p:sldLayoutIdLst></p:sldMaster>");
  Zip.OpenFile("ppt/slideMasters/_rels/slideMaster1.xml.rels");
  Zip.WriteToFile(std::string(D::kHead) + D::kRelsHead +
                  D::Rel("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml") +
                  D::Rel("rId2", "theme", "../theme/theme1.xml") + "</Relationships>");
  Zip.OpenFile("ppt/slideLayouts/slideLayout1.xml");
  Zip.WriteToFile(std::string(D::kHead) + "<p:sldLayout " + D::kNs + " type=\"blank\" preserve=\"1\">" +
                  "<p:cSld name=\"Blank\">" + std::string(D::kTreeHead).substr(8) +
                  "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>");
  Zip.OpenFile("ppt/slideLayouts/_rels/slideLayout1.xml.rels");
  Zip.WriteToFile(std::string(D::kHead) + D::kRelsHead +
                  D::Rel("rId1", "slideMaster", "../slideMasters/slideMaster1.xml") + "</Relationships>");
  for (size_t i = 0; i < n; ++i) {
    Zip.OpenFile("ppt/slides/slide" + std::to_string(i + 1) + ".xml");
    Zip.WriteToFile(m_slides[i].xml);
    WritePPTXSlideRels(Zip, i);
  }
  for (size_t i = 0; i < m_pictures.size(); ++i) {
    Zip.OpenFile("ppt/media/image" + std::to_string(i + 1) + ".png");
    Zip.WriteToFile(m_pictures[i]);
  }
  Zip.CloseFile();
  Zip.Close();
}

} // namespace WRT
} // namespace Brevanteclor
