#include "ui/resources.h"

#include <QFile>
#include <QString>
#include <span>

#include "picture/picture_codec.h"
#include "ui/picture_image.h"

// The resource file lives in a static library, so its registration is pulled in and run
// explicitly; Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterBuiltInResources() { Q_INIT_RESOURCE(resources); }

namespace tesnik {

namespace {

QString ResourcePath(const char* name) {
  static const bool registered = (RegisterBuiltInResources(), true);
  (void)registered;
  return QStringLiteral(":/") + QString::fromLatin1(name);
}

// A built-in PNG, decoded by the picture layer: Qt's reader would first load every image
// plugin it has, which costs the editor's start more than the decoding.
QImage BuiltInPicture(const char* name) {
  QFile file(ResourcePath(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return ImageFromPicture(DecodePicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                  static_cast<std::size_t>(bytes.size()))));
}

}  // namespace

QImage BuiltInFontSheet() { return BuiltInPicture("font_sheet.png"); }

QIcon WindowIcon() { return QIcon(QPixmap::fromImage(BuiltInPicture("window_icon.png"))); }

QPixmap MagnifierFace() { return QPixmap::fromImage(BuiltInPicture("magnifier_face.png")); }

QPixmap Logo() { return QPixmap::fromImage(BuiltInPicture("logo.png")); }

}  // namespace tesnik
