/*
 * Carries the platform services out with Qt: message boxes, open and save file dialogs, picture
 * loading, file watching and the current folder. Message boxes and dialogs take the application's
 * active window as their parent. Both file dialogs go through RunDialog, which turns the request's
 * "description|pattern|..." filter into Qt name filters with QtNameFilters. RunDialog opens in the
 * folder of the request's file name, or in the current directory, and returns the first chosen
 * file with native separators, or nothing when cancelled.
 */
#include "ui/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>
#include <utility>

#include "core/native_files.h"
#include "ui/qt_file_watch.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

QWidget* DialogParent() { return QApplication::activeWindow(); }

// The pattern of a filter pair, as Qt expects it inside the description's parentheses.
QString WithPattern(const QString& description, const QString& pattern) {
  // A description that already ends in a bracketed pattern, such as "Bitmaps (*.bmp)", is kept as
  // it is; otherwise "Bitmaps" with "*.bmp" gives "Bitmaps (*.bmp)".
  if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('('))) {
    return description;
  }
  return QStringLiteral("%1 (%2)").arg(description, pattern);
}

std::optional<std::string> RunDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(ToQString(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // Patterns that spell out both cases of each letter would only clutter the filter's name.
  dialog.setOption(QFileDialog::HideNameFilterDetails, request.filter.find('[') != std::string::npos);
  dialog.setNameFilters(QtNameFilters(request.filter));
  const QString initial = ToQString(request.fileName);
  // An empty file name opens the dialog in the process's current directory; any other opens its
  // folder with the name selected, a relative name being taken from the current directory.
  if (initial.isEmpty()) {
    dialog.setDirectory(QDir::current());
  } else {
    const QFileInfo info(initial);
    dialog.setDirectory(info.absoluteDir());
    dialog.selectFile(info.fileName());
  }
  // Cancelling, or accepting with nothing selected, gives nullopt; of the selected files only the
  // first is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQString(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // The parts are read in pairs, so a last description without a pattern is dropped: "A|*.a|B"
  // gives only "A (*.a)", and an empty filter gives no filters.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << WithPattern(parts[i], parts[i + 1]);
  return filters;
}

MessageAnswer QtPlatform::Show(const std::string& text, const std::string& title,
                               MessageButtons buttons, MessageIcon icon) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(ToQString(title));
  // Windows line breaks become single newlines before the text is shown.
  box.setText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Any icon other than these three shows no icon.
  box.setIcon(icon == MessageIcon::Warning    ? QMessageBox::Warning
              : icon == MessageIcon::Critical ? QMessageBox::Critical
              : icon == MessageIcon::Question ? QMessageBox::Question
                                              : QMessageBox::NoIcon);
  if (buttons == MessageButtons::SaveDiscardCancel) {
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape or closing the box answers Cancel through the default case.
    switch (box.exec()) {
      case QMessageBox::Save: return MessageAnswer::Save;
      case QMessageBox::Discard: return MessageAnswer::Discard;
      default: return MessageAnswer::Cancel;
    }
  }
  // The two OK and Cancel kinds differ only in which button is the default.
  if (buttons == MessageButtons::OkCancel || buttons == MessageButtons::OkCancelDefaultCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(buttons == MessageButtons::OkCancel ? QMessageBox::Ok : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // Any answer but OK, including a closed box, is reported as Cancel.
  return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<std::string> QtPlatform::ShowOpenDialog(const FileDialogRequest& request) {
  QFileDialog dialog(DialogParent());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return RunDialog(dialog, request);
}

std::optional<std::string> QtPlatform::ShowSaveDialog(const FileDialogRequest& request) {
  QFileDialog dialog(DialogParent());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A typed name without an extension takes that of the first filter ("*.tps" gives .tps);
  // replacing an existing file is confirmed by the dialog.
  const QStringList parts = ToQString(request.filter).split(QLatin1Char('|'));
  if (parts.size() >= 2 && parts[1].startsWith(QStringLiteral("*."))) {
    dialog.setDefaultSuffix(parts[1].mid(2));
  }
  return RunDialog(dialog, request);
}

LoadedPicture QtPlatform::LoadPicture(const std::string& path) { return LoadPictureFile(path); }

std::unique_ptr<FileWatch> QtPlatform::WatchFile(const std::string& path, std::function<void()> changed) {
  return std::make_unique<QtFileWatch>(ToQString(path), std::move(changed));
}

std::string QtPlatform::CurrentDirectory() {
  std::error_code error;
  const auto directory = std::filesystem::current_path(error);
  // When std::filesystem cannot give the current path, Qt's current path is used instead, with
  // native separators.
  return error ? FromQString(QDir::toNativeSeparators(QDir::currentPath())) : LocalFromPath(directory);
}

}  // namespace tesnik
