#include "ui/resources.h"

#include <QString>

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

}  // namespace

QImage BuiltInFontSheet() { return QImage(ResourcePath("font_sheet.gif")); }

QIcon WindowIcon() { return QIcon(ResourcePath("tesnik.ico")); }

QPixmap MagnifierFace() { return QPixmap(ResourcePath("magnifier_face.gif")); }

QPixmap Logo() { return QPixmap(ResourcePath("logo.gif")); }

}  // namespace tesnik
