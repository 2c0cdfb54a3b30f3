// Writes the window icon at the sizes of the desktop's icon theme, so the menu and the file
// manager show the same picture as the window: make_icons ICON FOLDER SIZE... writes
// FOLDER/SIZExSIZE/apps/tesnik.png for each size.
//
// Sizes that are whole multiples of the icon keep its pixels sharp; the others are smoothed.
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // image format plugins; no display is needed
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons ICON FOLDER SIZE...\n");
    return 2;
  }
  const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull() || icon.width() != icon.height()) {
    std::fprintf(stderr, "make_icons: %s is not a square picture\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLocal8Bit(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "make_icons: '%s' is not a size\n", argv[i]);
      return 2;
    }
    const bool sharp = size % icon.width() == 0;
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                      sharp ? Qt::FastTransformation : Qt::SmoothTransformation);
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!QDir().mkpath(folder) || !scaled.save(folder + QStringLiteral("/tesnik.png"))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
