// Build-time helper: the interface artwork is drawn as SVG only; the bitmap
// of each drawing, at the drawing's own size, is rendered here so that the
// bundle holds both forms and a look-up for a ".png" at scale 1 finds one.
//
//   rasterize_artwork <Images.qrc> <output folder> <output qrc>
//
// Every "Images/....svg" listed in the input without a ".png" beside it gets
// <output folder>/Images/....png, and the output qrc lists them under the
// same resource names.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

int Fail(const QString& what) {
  std::fprintf(stderr, "rasterize_artwork: %s\n", qPrintable(what));
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4)
    return Fail("usage: rasterize_artwork <Images.qrc> <output folder> <output qrc>");
  const QString qrcPath = QString::fromLocal8Bit(argv[1]);
  const QDir outDir(QString::fromLocal8Bit(argv[2]));
  const QString outQrc = QString::fromLocal8Bit(argv[3]);

  QFile in(qrcPath);
  if (!in.open(QIODevice::ReadOnly))
    return Fail("cannot read " + qrcPath);
  const QString listing = QString::fromUtf8(in.readAll());
  const QDir sourceDir = QFileInfo(qrcPath).absoluteDir();

  QSet<QString> listed;
  QStringList drawings;
  const QRegularExpression entry("<file>([^<]+)</file>");
  for (auto it = entry.globalMatch(listing); it.hasNext();) {
    const QString name = it.next().captured(1).trimmed();
    listed.insert(name);
    if (name.startsWith("Images/") && name.endsWith(".svg"))
      drawings.append(name);
  }

  QString out = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (const QString& drawing : drawings) {
    const QString bitmap = drawing.left(drawing.size() - 4) + ".png";
    if (listed.contains(bitmap))
      continue;
    QSvgRenderer renderer(sourceDir.filePath(drawing));
    if (!renderer.isValid())
      return Fail("unreadable drawing " + drawing);
    const QSize size = renderer.defaultSize();
    if (size.isEmpty() || size.width() > 4096 || size.height() > 4096)
      return Fail("drawing without a usable size " + drawing);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    const QString target = outDir.filePath(bitmap);
    if (!QDir().mkpath(QFileInfo(target).path()))
      return Fail("cannot make the folder of " + target);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
      return Fail("cannot write " + target);
    out += "  <file alias=\"" + bitmap + "\">" + QFileInfo(target).absoluteFilePath() + "</file>\n";
  }
  out += "</qresource>\n</RCC>\n";

  QSaveFile qrc(outQrc);
  if (!qrc.open(QIODevice::WriteOnly) || qrc.write(out.toUtf8()) < 0 || !qrc.commit())
    return Fail("cannot write " + outQrc);
  return 0;
}
