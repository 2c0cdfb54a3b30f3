#pragma once

#include <QUndoCommand>
#include <string>
#include <utility>

#include "ui/document/edit_document.h"
#include "ui/document/edit_snapshot.h"
#include "ui/qt_glue.h"

namespace tesnik {

// A value of the document replaced whole: undo and redo hand the old or the new value to one
// apply function of the document; redo makes the change the first time too.
template <typename Value, void (EditDocument::*Apply)(const Value&)>
class ReplaceCommand : public QUndoCommand {
 public:
  ReplaceCommand(EditDocument& document, Value before, Value after, const std::string& text)
      : QUndoCommand(ToQString(text)), document_(document), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { (document_.*Apply)(before_); }
  void redo() override { (document_.*Apply)(after_); }

 private:
  EditDocument& document_;
  Value before_;
  Value after_;
};

// The parameter texts changed: OLD, NEW, or typed text committed when its field lost the focus.
using TextsCommand = ReplaceCommand<ParameterTexts, &EditDocument::ApplyTexts>;
// The magnifier's AXES value or crosshair colour chosen.
using MagnifierCommand = ReplaceCommand<MagnifierSettings, &EditDocument::ApplyMagnifier>;

// The whole edit changed as one step: a preset load, an auto-slice, an imported table. Each
// way it first keeps the state it leaves, so that the other way restores exactly that state:
// a picture loaded or a ruler moved after the step (outside the stack) comes back with a
// redo after an undo.
class WholeStateCommand : public QUndoCommand {
 public:
  WholeStateCommand(EditDocument& document, EditSnapshot after, const std::string& text)
      : QUndoCommand(ToQString(text)), document_(document), after_(std::move(after)) {}
  void undo() override { Swap(after_, before_); }
  void redo() override { Swap(before_, after_); }

 private:
  void Swap(EditSnapshot& left, const EditSnapshot& wanted) {
    left = document_.Snapshot();
    document_.ApplyWhole(wanted);
  }

  EditDocument& document_;
  EditSnapshot before_;
  EditSnapshot after_;
};

}  // namespace tesnik
