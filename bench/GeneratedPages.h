/*
 * Builds small PDF files as strings and writes them to disk with a correct cross-reference table.
 * WritePdf supplies the four fixed objects of a one-page file and appends the caller's objects
 * after them, so a caller's resources must refer to those by position, starting at 5. GradientsPdf
 * follows that numbering for its shadings, and StreamObject makes a stream body fit to be passed
 * as such an object.
 */
#pragma once
// Generated one-page files of the costly pixels, written into a folder of
// the run: the writer itself and the page of 200 gradients.
#include <cstdio>
#include <string>
#include <vector>

namespace BenchSupport {

// A one-page file of the given content, resources and further objects
// (numbered from 5), written as folder/name.pdf.
inline std::string WritePdf(const std::string& folder, const std::string& name, const std::string& content,
                            const std::string& resources, const std::vector<std::string>& extra) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
                                      "/Resources " +
                                          resources + " >>",
                                      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                          "\nendstream"};
  // The element at index i becomes object i + 1, so extra[0] is object 5 and extra[199] is object
  // 204.
  objects.insert(objects.end(), extra.begin(), extra.end());
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset must be taken before the object is appended, as the table points at the first
    // digit of "N 0 obj".
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (size_t offset : offsets) {
    // A table entry must be exactly 20 bytes, which is why a space stands before the newline.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  const std::string path = folder + "/" + name + ".pdf";
  // Binary mode keeps the bytes as counted; a translated newline would shift every offset.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(pdf.data(), 1, pdf.size(), f);
    std::fclose(f);
  }
  return path;
}

inline std::string StreamObject(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// 100 axial and 100 radial gradients in a 10 x 20 grid of cells.
inline std::string GradientsPdf(const std::string& folder) {
  std::string content, shadings;
  std::vector<std::string> extra;
  for (int i = 0; i < 200; ++i) {
    const int col = i % 10, row = i / 10;
    // The last cell starts at 527.5, 789 and ends at 582.5, 828, inside the 595 x 842 page.
    const double x = 10 + col * 57.5, y = 10 + row * 41;
    const std::string name = "/S" + std::to_string(i);
    // The clip to 55 x 39 is needed because sh paints the whole clip area and both kinds of
    // shading extend past their ends. The q and Q pair keeps one cell's shift and clip from
    // reaching the next.
    content += "q 1 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " cm 0 0 55 39 re W n " + name + " sh Q\n";
    shadings += name + " " + std::to_string(5 + i) + " 0 R ";
    // Runs from 0 to 1 in 17 steps; i = 16 gives 1, i = 17 gives 0 again.
    const double c = (i % 17) / 16.0;
    const std::string function = "<< /FunctionType 2 /Domain [0 1] /C0 [" + std::to_string(c) + " 0.2 0.8] /C1 [0.9 " +
                                 std::to_string(1 - c) + " 0.1] /N 1 >>";
    if (i % 2 == 0)
      extra.push_back("<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 55 39] /Extend [true true] /Function " +
                      function + " >>");
    else
      extra.push_back("<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [20 15 2 27 19 30] /Extend [true true] "
                      "/Function " +
                      function + " >>");
  }
  return WritePdf(folder, "gradients", content, "<< /Shading << " + shadings + ">> >>", extra);
}

} // namespace BenchSupport
