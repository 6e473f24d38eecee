// The least a Qt widgets window does to show a page: a main window at the
// size ours opens with, one widget that paints a picture drawn beforehand,
// Qt's raster drawing as ours. bench/window_first_page.py --bare runs it
// beside ours and the mupdf viewer: what any Qt widgets window costs before
// its own work.
//   bare_window PICTURE.ppm    (a line in $TOVI_TEST_PROBE once painted)
// The picture is a binary PPM taken in as it lies: decoding a compressed one
// (a PNG of a page at 96 dpi costs some 55 million instructions) would
// measure the decoder, not the window.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// A binary PPM of 8-bit samples; a null picture otherwise.
QImage ReadPpm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QImage();
  const QByteArray data = file.readAll();
  int width = 0, height = 0, maxval = 0, consumed = 0;
  if (std::sscanf(data.constData(), "P6 %d %d %d%n", &width, &height, &maxval, &consumed) != 3 || maxval != 255 ||
      width <= 0 || height <= 0 || width > 20000 || height > 20000)
    return QImage();
  // One white-space byte ends the header.
  const qint64 start = consumed + 1;
  if (data.size() < start + qint64(width) * height * 3)
    return QImage();
  QImage image(reinterpret_cast<const uchar*>(data.constData() + start), width, height, width * 3,
               QImage::Format_RGB888);
  return image.copy();
}

class PageWidget : public QWidget {
 public:
  explicit PageWidget(QImage page, QWidget* parent) : QWidget(parent), m_page(std::move(page)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x52, 0x52, 0x52));
    painter.drawImage((width() - m_page.width()) / 2, 10, m_page);
    if (m_reported || m_page.isNull())
      return;
    m_reported = true;
    // As the window's probe: written once the paint is done.
    QTimer::singleShot(0, [] {
      QFile probe(qEnvironmentVariable("TOVI_TEST_PROBE"));
      if (probe.fileName().isEmpty() || !probe.open(QIODevice::Append))
        return;
      probe.write("{\"onScreen\":[[1,0,0,0,0,true]]}\n");
    });
  }

 private:
  QImage m_page;
  bool m_reported = false;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setCentralWidget(new PageWidget(ReadPpm(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()), &window));
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size = free.size() * 4 / 5;
  window.setGeometry(QRect(free.center() - QPoint(size.width() / 2, size.height() / 2), size));
  auto* quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), &window);
  QObject::connect(quit, &QShortcut::activated, &app, &QApplication::quit);
  window.show();
  return app.exec();
}
