/*
 * Keeps the texts in a list with current_ as the place in it.
 */
#include "composition/editor/LevelDocument.h"

LevelDocument::LevelDocument(std::string text) : texts_{std::move(text)}, saved_(texts_.front()) {}

bool LevelDocument::Commit(std::string text) {
  if (text == Text()) return false;
  texts_.resize(current_ + 1);
  texts_.push_back(std::move(text));
  // 500 edits and the text before them make 501 entries; one more pushes out the oldest.
  if (texts_.size() > MaxHistory + 1) texts_.erase(texts_.begin());
  current_ = texts_.size() - 1;
  return true;
}

bool LevelDocument::Undo() {
  if (!CanUndo()) return false;
  --current_;
  return true;
}

bool LevelDocument::Redo() {
  if (!CanRedo()) return false;
  ++current_;
  return true;
}
